#include "platform/render/gl/ScenePass.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/Shaders.hpp"
#include "platform/scene/Scene.hpp"

namespace platform::gl {

namespace {

constexpr GLint kShadowUnit = 1;

float maxScale(const Mat4& m) {
  float sx = Vec3{m.m[0], m.m[1], m.m[2]}.sqrLength();
  float sy = Vec3{m.m[4], m.m[5], m.m[6]}.sqrLength();
  float sz = Vec3{m.m[8], m.m[9], m.m[10]}.sqrLength();
  return std::sqrt(std::max(sx, std::max(sy, sz)));
}

float luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

GLuint makeDepthTexture(int width, int height, bool linear) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // 16 bits hold the light's depth range to a few millimetres at half the memory of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return t;
}

void appendMatrix(std::vector<float>& out, const Mat4& m) { out.insert(out.end(), m.m, m.m + 16); }

}  // namespace

ScenePass::ScenePass(bool gles) : gles_(gles), sky_(gles) {
  // A software rasteriser runs vertex shaders on the CPU too, once for each pass that draws the
  // mesh (the shadow map's cascades and the view): bending it on the CPU once costs less, and
  // spares the two skinned programs' compiles before the first frame and their memory.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  gpuSkinning_ = !QualitySettings::isSoftwareRasteriser(renderer ? renderer : "");
  // Same sampling state as the soft shadow map, so both share one compiled shader variant.
  dummyShadow_ = makeDepthTexture(1, 1, true);
}

ScenePass::~ScenePass() {
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteTextures(1, &dummyShadow_);
}

bool ScenePass::depthReady() {
  if (!depth_.ok() && !depthFailed_) {
    depthFailed_ = !depth_.build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment, gles_);
    failed_ = failed_ || depthFailed_;
  }
  return depth_.ok();
}

bool ScenePass::depthSkinnedReady() {
  if (!depthSkinned_.ok() && !depthSkinnedFailed_) {
    depthSkinnedFailed_ = !depthSkinned_.build("shadow depth, skinned", shaders::kDepthVertex, shaders::kDepthFragment, gles_,
                                               nullptr, "#define SKINNED 1\n");
    failed_ = failed_ || depthSkinnedFailed_;
  }
  return depthSkinned_.ok();
}

int ScenePass::shadowMode(const Light* light, const QualitySettings& q) const {
  const QualityLevel& level = q.current();
  if (!light || light->shadows == LightShadows::None || level.shadowResolution <= 0) return 0;
  if (light->shadows == LightShadows::Hard) return 1;
  return level.shadowFilter == ShadowFilter::Soft ? 3 : level.shadowFilter == ShadowFilter::Smooth ? 2 : 1;
}

const Light* ScenePass::mainLight(Scene& scene) const {
  const Light* best = nullptr;
  float bestPower = -1;
  for (Light* l : scene.findObjectsOfType<Light>()) {
    if (!l->enabled()) continue;
    float p = l->intensity * luminance(l->color);
    if (p > bestPower) best = l, bestPower = p;
  }
  return best;
}

void ScenePass::collect(Scene& scene, const FrameView& view, GpuCache& cache) {
  items_.clear();
  auto add = [&](GpuMesh* g, GpuMesh* caster, const Material* mat, const Mat4& model, bool receive, bool cast) {
    Item it{g, caster, mat, receive, cast, 0, 0, model.transformPoint(g->boundsCenter), g->boundsRadius * maxScale(model),
            model};
    it.distance = Vec3::dot(it.center - view.position, view.forward);
    items_.push_back(it);
  };
  // The faceted look comes from meshes whose triangles carry their face normals, which costs
  // a few vertices where screen-space derivatives would cost every pixel.
  auto faceted = [](const Material& m) { return m.flatShading && !m.unlit; };
  for (MeshRenderer* mr : scene.findObjectsOfType<MeshRenderer>()) {
    if (!mr->enabled() || !mr->mesh || !mr->material) continue;
    GpuMesh* plain = cache.mesh(mr->mesh);
    if (!plain) continue;
    const Mat4 model = mr->transform().localToWorldMatrix();
    if (mr->visibleFrom > 0 || mr->visibleTo < kInfinity) {
      const float d = Vec3::distance(model.transformPoint(plain->boundsCenter), view.position);
      if (d < mr->visibleFrom || d >= mr->visibleTo) continue;
    }
    GpuMesh* g = faceted(*mr->material) && !plain->faceted ? cache.mesh(mr->mesh, true) : plain;
    add(g, plain, mr->material.get(), model, mr->receiveShadows, mr->castShadows);
  }
  collectSkinned(scene, view, cache);
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  for (Item& it : items_) {
    if (it.castShadows && !it.material->unlit && !it.material->transparent) casters_.push_back(&it);
    if (!view.sphereVisible(it.center, it.radius)) continue;
    (it.material->transparent ? transparent_ : opaque_).push_back(&it);
  }
}

void ScenePass::collectSkinned(Scene& scene, const FrameView& view, GpuCache& cache) {
  palettes_.clear();
  for (SkinnedMeshRenderer* sr : scene.findObjectsOfType<SkinnedMeshRenderer>()) {
    if (!sr->enabled() || !sr->mesh || !sr->material) continue;
    const size_t bones = sr->bones.size();
    GpuMesh* g = gpuSkinning_ ? cache.skinned(sr->mesh) : nullptr;
    if (g && bones > 0 && bones <= kMaxBones && sr->bindPoses.size() == bones && g->maxBone < static_cast<int>(bones)) {
      // Bent on the GPU: the palette, and bounds around the bones grown by the rest shape's size.
      const int palette = static_cast<int>(palettes_.size());
      bonePositions_.clear();
      sr->palette(palettes_, &bonePositions_);
      Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      for (const Vec3& p : bonePositions_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      if (lo.x > hi.x) lo = hi = sr->transform().position();
      Item it{g, g, sr->material.get(), sr->receiveShadows, sr->castShadows, 0, 0, (lo + hi) * 0.5f,
              (hi - lo).length() * 0.5f + g->boundsRadius * 0.3f, Mat4::identity()};
      it.palette = palette;
      it.bones = static_cast<int>(bones);
      it.distance = Vec3::dot(it.center - view.position, view.forward);
      items_.push_back(it);
      continue;
    }
    // More bones than the shader holds, or weights that do not fit: bent on the CPU.
    if (!sr->skin(skinPositions_, skinNormals_)) continue;
    uint64_t key = (static_cast<uint64_t>(sr->slot()) << 32) | sr->generation();
    if (GpuMesh* s = cache.streamed(key, *sr->mesh, skinPositions_, skinNormals_, false)) {
      Item it{s, s, sr->material.get(), sr->receiveShadows, sr->castShadows, 0, 0, s->boundsCenter, s->boundsRadius,
              Mat4::identity()};
      it.distance = Vec3::dot(it.center - view.position, view.forward);
      items_.push_back(it);
    }
  }
}

void ScenePass::setPalette(Program& p, const Item& it) {
  glUniform4fv(p.location("uBones"), it.bones * 3, palettes_.data() + it.palette);
}

void ScenePass::sortOpaque() {
  // Runs of one mesh, material and variant draw as one instanced call, nearest first for early
  // depth rejection.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item* a, const Item* b) {
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    if (a->material != b->material) return a->material < b->material;
    if (a->variant != b->variant) return a->variant < b->variant;
    return a->distance < b->distance;
  });
  // Then the runs themselves by where their bounds end along the view, nearest first: what
  // stands on the ground comes before it, and most of the ground's hidden pixels fail the depth
  // test unshaded. By centres, a ground or a street hundreds of metres across whose centre lies
  // behind the camera would come first and be painted over almost everywhere.
  runs_.clear();
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i + 1;
    while (opaque_[i]->palette < 0 && j < opaque_.size() && opaque_[j]->mesh == opaque_[i]->mesh &&
           opaque_[j]->material == opaque_[i]->material && opaque_[j]->variant == opaque_[i]->variant && opaque_[j]->palette < 0)
      ++j;
    runs_.push_back({i, j, opaque_[i]->distance + opaque_[i]->radius});
    i = j;
  }
  std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.reach < b.reach; });
  sorted_.clear();
  for (const Run& r : runs_) sorted_.insert(sorted_.end(), opaque_.begin() + static_cast<long>(r.begin), opaque_.begin() + static_cast<long>(r.end));
  opaque_.swap(sorted_);
}

ScenePass::ShadowSetup ScenePass::planShadows(const Light* light, const FrameView& view, const QualitySettings& q) const {
  ShadowSetup s;
  const QualityLevel& level = q.current();
  const int mode = shadowMode(light, q);
  if (mode == 0) return s;
  float dist = std::min(light->shadowDistance, view.farClip);
  if (dist <= view.nearClip) return s;
  s.mode = mode;
  s.resolution = level.shadowResolution;
  s.strength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  s.distance = dist;
  s.cascadeCount = std::clamp(level.shadowCascades, 1, kMaxCascades);
  Vec3 dir = light->transform().forward().normalized();
  if (dir.sqrLength() == 0) dir = Vec3::down();
  s.lightDirection = dir;
  // Where each slice ends, as a fraction of the shadow distance: the first holds the bike and
  // what is just around it under the chase camera.
  static constexpr float kEnds[kMaxCascades][kMaxCascades] = {{1, 0, 0}, {0.2f, 1, 0}, {0.12f, 0.36f, 1}};
  const float tanY = 1.0f / view.projection.at(1, 1), tanX = 1.0f / view.projection.at(0, 0);
  const float atlasScale = 1.0f / static_cast<float>(s.cascadeCount);
  float from = view.nearClip;
  for (int i = 0; i < s.cascadeCount; ++i) {
    Cascade& c = s.cascades[i];
    c.nearDistance = from;
    c.farDistance = std::max(from + 0.01f, dist * kEnds[s.cascadeCount - 1][i]);
    from = c.farDistance;
    // The slice bounded by a sphere: its size does not change as the camera turns, and whole
    // texel steps of its centre keep the texels in place as the camera moves, so edges do not
    // shimmer.
    Vec3 corners[8];
    int k = 0;
    for (float d : {c.nearDistance, c.farDistance})
      for (int sx : {-1, 1})
        for (int sy : {-1, 1})
          corners[k++] = view.position + view.forward * d + view.right * (d * tanX * static_cast<float>(sx)) +
                         view.up * (d * tanY * static_cast<float>(sy));
    Vec3 center{};
    for (const Vec3& p : corners) center += p / 8.0f;
    float radius = 0;
    for (const Vec3& p : corners) radius = std::max(radius, Vec3::distance(p, center));
    radius = std::ceil(radius * 4.0f) / 4.0f;
    c.texelWorld = 2.0f * radius / static_cast<float>(s.resolution);
    // Casters up to this far beyond the slice, toward the sun, still throw shadows into it.
    const float reach = 120.0f;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up();
    Mat4 lightView = Mat4::lookAt(center - dir * (radius + reach), center, up);
    Mat4 proj = Mat4::orthographic(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + reach);
    Mat4 vp = proj * lightView;
    Vec3 origin = vp.transformPoint(Vec3{});
    float half = static_cast<float>(s.resolution) * 0.5f;
    float ox = (std::round(origin.x * half) - origin.x * half) / half;
    float oy = (std::round(origin.y * half) - origin.y * half) / half;
    c.viewProjection = Mat4::translation({ox, oy, 0}) * vp;
    // Into this cascade's square of the atlas, side by side along x. The depth bias is set in
    // metres and turned into this cascade's depth units (its depth range is 2 r + reach): a
    // fixed fraction of the range would push near shadows tens of centimetres off their casters.
    // Only a tenth of a texel is constant: the lookup's normal offset and the casters' slope
    // offset keep the acne away, and every centimetre here lifts the shadow off a tyre's foot.
    const float biasMetres = std::clamp(light->shadowBias, 0.0f, 0.5f) + 0.1f * c.texelWorld;
    const float depthBias = biasMetres / (2.0f * radius + reach);
    Mat4 bias = Mat4::translation({(0.5f + static_cast<float>(i)) * atlasScale, 0.5f, 0.5f - depthBias}) *
                Mat4::scaling({0.5f * atlasScale, 0.5f, 0.5f});
    c.lookup = bias * c.viewProjection;
  }
  return s;
}

void ScenePass::reuseFarCascades(ShadowSetup& s) {
  if (s.cascadeCount < 2) return;
  const bool sameMap = drawn_.mode == s.mode && drawn_.cascadeCount == s.cascadeCount &&
                       drawn_.resolution == s.resolution && drawnLight_ == light_ && shadowTexture_ &&
                       Vec3::dot(drawn_.lightDirection, s.lightDirection) > 0.9999f;
  if (!sameMap) return;
  // Two turns: with three cascades the far ones alternate, with two the far one rests every
  // other frame.
  const int turn = 1 + static_cast<int>(farTurn_++ % 2);
  for (int i = 1; i < s.cascadeCount; ++i) {
    if (i == turn) continue;
    const Cascade& before = drawn_.cascades[i];
    Cascade& now = s.cascades[i];
    // The slice's bounding sphere moved by a sliver of its texels' span (a frame of riding):
    // last frame's square still covers it. A camera cut redraws it.
    const Vec3 moved = now.viewProjection.transformPoint(Vec3{}) - before.viewProjection.transformPoint(Vec3{});
    if (std::fabs(moved.x) > 0.02f || std::fabs(moved.y) > 0.02f || before.texelWorld != now.texelWorld) continue;
    now = before;
    s.redraw[i] = false;
  }
}

void ScenePass::ensureShadowMap(int resolution, int cascades, bool linear) {
  if (shadowTexture_ && resolution == shadowResolution_ && cascades == shadowCascades_ && linear == shadowLinear_) return;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  shadowTexture_ = makeDepthTexture(resolution * cascades, resolution, linear);
  shadowResolution_ = resolution;
  shadowCascades_ = cascades;
  shadowLinear_ = linear;
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::error("Renderer: shadow map of {} x {} texels cannot be made; shadows are off", resolution * cascades, resolution);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    shadowFbo_ = shadowTexture_ = 0;
  }
}

void ScenePass::renderShadowMap(const ShadowSetup& s, const FrameView& view, GpuCache& cache, RenderStats& stats) {
  if (depthReady()) ensureShadowMap(s.resolution, s.cascadeCount, s.mode >= 2);
  if (!shadowFbo_ || !depth_.ok()) {
    shadow_.mode = 0;
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, s.resolution * s.cascadeCount, s.resolution);
  glDepthMask(GL_TRUE);
  bool all = true;
  for (int ci = 0; ci < s.cascadeCount; ++ci) all = all && s.redraw[ci];
  if (all) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glEnable(GL_SCISSOR_TEST);
    for (int ci = 0; ci < s.cascadeCount; ++ci)
      if (s.redraw[ci]) {
        glScissor(ci * s.resolution, 0, s.resolution, s.resolution);
        glClear(GL_DEPTH_BUFFER_BIT);
      }
    glDisable(GL_SCISSOR_TEST);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Half the caster's depth slope: enough with the lookup's normal offset; more pushes the
  // depth of steep casters (a tyre's flanks) back from the ground they stand on.
  glPolygonOffset(0.5f, 2.0f);
  depth_.use();
  std::vector<Item*> visible, counted;
  for (int ci = 0; ci < s.cascadeCount; ++ci) {
    if (!s.redraw[ci]) continue;
    const Cascade& c = s.cascades[ci];
    FrameView lightView;
    lightView.viewProjection = c.viewProjection;
    lightView.extractPlanes();
    // The part of the view this cascade shades: the camera's frustum cut at its two distances.
    float slice[7][4];
    std::copy(&view.planes[0][0], &view.planes[0][0] + 24, &slice[0][0]);
    slice[5][0] = -view.forward.x, slice[5][1] = -view.forward.y, slice[5][2] = -view.forward.z;
    slice[5][3] = Vec3::dot(view.forward, view.position) + c.farDistance;
    slice[6][0] = view.forward.x, slice[6][1] = view.forward.y, slice[6][2] = view.forward.z;
    slice[6][3] = -Vec3::dot(view.forward, view.position) - c.nearDistance;
    // A caster wholly outside one of its planes throws its shadow inside only if the light
    // travels inward across that plane; shadows are taken as endless, so none is lost.
    auto throwsIntoView = [&](const Item& it) {
      for (const auto& p : slice) {
        const float side = p[0] * it.center.x + p[1] * it.center.y + p[2] * it.center.z + p[3];
        const float inward = p[0] * s.lightDirection.x + p[1] * s.lightDirection.y + p[2] * s.lightDirection.z;
        if (side < -it.radius && inward <= 0) return false;
      }
      return true;
    };
    visible.clear();
    for (Item* it : casters_)
      if (lightView.sphereVisible(it->center, it->radius) && throwsIntoView(*it)) visible.push_back(it);
    if (visible.empty()) continue;
    // Skinned casters last, one draw each with their palette; the rest grouped by mesh.
    std::sort(visible.begin(), visible.end(), [](const Item* a, const Item* b) {
      if ((a->palette >= 0) != (b->palette >= 0)) return b->palette >= 0;
      return a->caster < b->caster;
    });
    instances_.clear();
    for (Item* it : visible) appendMatrix(instances_, it->model);
    cache.uploadInstances(instances_);
    glViewport(ci * s.resolution, 0, s.resolution, s.resolution);
    depth_.use();
    depth_.set("uViewProj", c.viewProjection);
    bool skinnedBound = false;
    for (size_t i = 0; i < visible.size();) {
      size_t j = i;
      if (visible[i]->palette >= 0) {
        if (!skinnedBound) {
          if (!depthSkinnedReady()) break;
          depthSkinned_.use();
          depthSkinned_.set("uViewProj", c.viewProjection);
          skinnedBound = true;
        }
        setPalette(depthSkinned_, *visible[i]);
        ++j;
      } else {
        while (j < visible.size() && visible[j]->caster == visible[i]->caster && visible[j]->palette < 0) ++j;
      }
      GpuMesh& m = *visible[i]->caster;
      // A closed shape's faces turned from the sun lie behind its sunlit ones and add nothing to
      // the map: culling them halves the triangles. Open ones (planes) cast from both sides.
      if (m.closed)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      const GLsizei count = cache.bindDepthInstances(m, i);
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
      ++stats.drawCalls;
      i = j;
    }
    counted.insert(counted.end(), visible.begin(), visible.end());
  }
  // Objects in the map, however many cascades they fall in.
  std::sort(counted.begin(), counted.end());
  stats.shadowCasters = static_cast<int>(std::unique(counted.begin(), counted.end()) - counted.begin());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

void ScenePass::prepare(Scene& scene, const FrameView& view, const QualitySettings& quality, GpuCache& cache,
                        RenderStats& stats) {
  useCascades(quality);
  twinned_.clear();
  collect(scene, view, cache);
  light_ = mainLight(scene);
  shadow_ = planShadows(light_, view, quality);
  if (shadow_.mode != 0) {
    reuseFarCascades(shadow_);
    const GLuint mapBefore = shadowTexture_;
    renderShadowMap(shadow_, view, cache, stats);
    if (shadowTexture_ != mapBefore) {
      // A new map holds nothing from before: every cascade is drawn into it next frame too.
      drawn_ = {};
    } else {
      drawn_ = shadow_;
      drawnLight_ = light_;
    }
  } else {
    drawn_ = {};
  }
  // What lies beyond the shadows' reach keeps the shadowed variant too (the map reads nothing
  // there): on software rasterisers each program costs 1.5 MB or more of compiled code and
  // shader state, more than the map reads it saves.
  for (Item& it : items_) {
    const Material& m = *it.material;
    int shadows = it.receiveShadows && shadow_.mode != 0 ? shadow_.mode : 0;
    it.variant = variantOf(shadows, m.unlit, m.texture != nullptr, it.palette >= 0);
  }
  if (firstFrame_) useTexturedTwins();
  sortOpaque();
  std::sort(transparent_.begin(), transparent_.end(), [](const Item* a, const Item* b) { return a->distance > b->distance; });
}

void ScenePass::useTexturedTwins() {
  // Blended and opaque draws of one program are compiled apart: each list looks for twins in
  // its own draws.
  for (std::vector<Item*>* list : {&opaque_, &transparent_}) {
    std::array<bool, kVariants> drawn{};
    for (const Item* it : *list) drawn[static_cast<size_t>(it->variant)] = true;
    for (Item* it : *list) {
      const int twin = it->variant & ~kPlain;
      if (it->variant == twin || !drawn[static_cast<size_t>(twin)]) continue;
      twinned_.push_back({it->mesh, it->variant, list == &transparent_});
      it->variant = twin;
    }
  }
}

void ScenePass::drawTwinnedVariants(GpuCache& cache) {
  if (twinned_.empty()) return;
  // The state of draw()'s, and no pixel: a zero model matrix puts every vertex at w = 0, where
  // clipping leaves nothing. (An empty scissor box would make the driver key another variant.)
  cache.uploadInstances(std::vector<float>(16, 0.0f));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadow_.mode != 0 && shadowTexture_ ? shadowTexture_ : dummyShadow_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache.whiteTexture());
  std::vector<Twinned> done;
  for (const Twinned& t : twinned_) {
    if (std::any_of(done.begin(), done.end(), [&](const Twinned& d) {
          return d.variant == t.variant && d.blended == t.blended && d.mesh->vao == t.mesh->vao;
        }))
      continue;
    done.push_back(t);
    Program* p = litProgram(t.variant);
    if (!p) continue;
    // Which texture each sampler reads is part of what the code is compiled for.
    p->set("uTexture", 0);
    p->set("uShadowMap", kShadowUnit);
    if (t.blended) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    cache.bindInstances(*t.mesh, 0);
    glDrawElementsInstanced(GL_TRIANGLES, std::min(t.mesh->indexCount, 3), GL_UNSIGNED_INT, nullptr, 1);
  }
  twinned_.clear();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

bool ScenePass::prepare(Scene& scene, const QualitySettings& quality) {
  useCascades(quality);
  // Inactive objects too: they may be switched on later.
  bool fine = true;
  for (Camera* c : scene.findObjectsOfType<Camera>(true))
    if (c->drawSky) {
      const RenderSettings& rs = RenderSettings::of(scene.world());
      fine = sky_.prepare(rs.clouds && rs.cloudCover > 0);
      break;
    }
  std::vector<int> modes;
  for (Light* l : scene.findObjectsOfType<Light>(true)) {
    const int mode = shadowMode(l, quality);
    if (mode != 0 && std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
  }
  bool casters = false;
  bool skinnedCasters = false;
  auto material = [&](const Material* m, bool receive, bool cast, bool skinned) {
    if (!m) return;
    const bool textured = m->texture != nullptr;
    if (m->unlit) {
      fine = litProgram(variantOf(0, true, textured, skinned)) != nullptr && fine;
      return;
    }
    if (!receive || modes.empty()) fine = litProgram(variantOf(0, false, textured, skinned)) != nullptr && fine;
    if (receive)
      for (int mode : modes) fine = litProgram(variantOf(mode, false, textured, skinned)) != nullptr && fine;
    casters = casters || (cast && !m->transparent);
    skinnedCasters = skinnedCasters || (skinned && cast && !m->transparent);
  };
  for (MeshRenderer* mr : scene.findObjectsOfType<MeshRenderer>(true))
    material(mr->material.get(), mr->receiveShadows, mr->castShadows, false);
  for (SkinnedMeshRenderer* sr : scene.findObjectsOfType<SkinnedMeshRenderer>(true))
    material(sr->material.get(), sr->receiveShadows, sr->castShadows, gpuSkinning_);
  if (casters && !modes.empty()) fine = depthReady() && fine;
  if (skinnedCasters && !modes.empty()) fine = depthSkinnedReady() && fine;
  glUseProgram(0);
  return fine;
}

void ScenePass::useCascades(const QualitySettings& quality) {
  const int cascades = std::clamp(quality.current().shadowCascades, 1, kMaxCascades);
  if (cascades == litCascades_) return;
  litCascades_ = cascades;
  for (auto& p : lit_) p.reset();
  litFailed_ = {};
  litStamp_ = {};
}

Program* ScenePass::litProgram(int variant) {
  if (variant < 0 || variant >= kVariants || litFailed_[static_cast<size_t>(variant)]) return nullptr;
  auto& slot = lit_[static_cast<size_t>(variant)];
  if (!slot) {
    const int shadows = (variant % 8) / 2;
    const bool unlit = (variant & 1) != 0, textured = (variant & 15) < 8, skinned = variant >= 16;
    std::string defines = fmt::format("#define SHADOWS {}\n#define UNLIT {}\n#define TEXTURED {}\n#define CASCADES {}\n{}",
                                      shadows, unlit ? 1 : 0, textured ? 1 : 0, litCascades_,
                                      skinned ? "#define SKINNED 1\n" : "");
    auto p = std::make_unique<Program>();
    if (!p->build(fmt::format("lit (shadows {}, unlit {}, textured {}, skinned {})", shadows, unlit, textured, skinned), shaders::kLitVertex,
                  shaders::kLitFragment, gles_, nullptr, defines)) {
      litFailed_[static_cast<size_t>(variant)] = true;
      failed_ = true;
      return nullptr;
    }
    slot = std::move(p);
  }
  Program* p = slot.get();
  p->use();
  if (view_ && settings_ && litStamp_[static_cast<size_t>(variant)] != pass_) {
    setFrameUniforms(*p);
    litStamp_[static_cast<size_t>(variant)] = pass_;
  }
  return p;
}

void ScenePass::setFrameUniforms(Program& p) {
  const FrameView& view = *view_;
  const RenderSettings& rs = *settings_;
  p.set("uViewProj", view.viewProjection);
  p.set("uCameraPosition", view.position);
  p.set("uTexture", 0);
  p.set("uShadowMap", kShadowUnit);
  if (light_) {
    p.set("uToLight", -light_->transform().forward().normalized());
    p.set("uLightColor", Vec3{light_->color.r, light_->color.g, light_->color.b} * std::max(light_->intensity, 0.0f));
  } else {
    p.set("uToLight", Vec3::up());
    p.set("uLightColor", Vec3{});
  }
  p.setRgb("uSkyAmbient", rs.ambient);
  p.setRgb("uGroundAmbient", rs.groundAmbient);
  p.set("uShadowStrength", shadow_.strength);
  // Unused cascades repeat the last one and are never reached: their end is beyond every pixel.
  float matrices[kMaxCascades * 16];
  float ends[kMaxCascades] = {1e30f, 1e30f, 1e30f};
  float offsets[kMaxCascades] = {};
  const int used = std::max(shadow_.cascadeCount, 1);
  for (int i = 0; i < kMaxCascades; ++i) {
    const Cascade& c = shadow_.cascades[std::min(i, used - 1)];
    std::copy(c.lookup.m, c.lookup.m + 16, matrices + i * 16);
    // One of this cascade's texels off the surface where the light grazes it (the shader
    // scales it by the sine of the angle to the light): no acne on slopes, and a shadow that
    // still meets the object casting it.
    offsets[i] = c.texelWorld;
    if (i < shadow_.cascadeCount - 1) ends[i] = c.farDistance;
  }
  glUniformMatrix4fv(p.location("uShadowMatrix[0]"), kMaxCascades, GL_FALSE, matrices);
  glUniform3f(p.location("uShadowNormalOffset"), offsets[0], offsets[1], offsets[2]);
  // Cascades are picked by the distance along the view, the way their slices were cut.
  glUniform2f(p.location("uCascadeEnd"), ends[0], ends[1]);
  p.set("uViewForward", view.forward);
  const float texelX = shadow_.resolution > 0 ? 1.0f / static_cast<float>(shadow_.resolution * used) : 0.0f;
  const float texelY = shadow_.resolution > 0 ? 1.0f / static_cast<float>(shadow_.resolution) : 0.0f;
  p.set("uShadowTexel", texelX, texelY);
  // Shadows fade over the last 15 % of their distance (prepare() relies on their end).
  const float shadowEnd = std::max(shadow_.distance, 1.0f);
  p.set("uShadowFade", 1.0f / (shadowEnd * 0.15f), -0.85f / 0.15f);
  p.setRgb("uFogColor", view.fogColor);
  const float fogSpan = std::max(view.fogEnd - view.fogStart, 1e-3f);
  // The last 10 % of the draw distance fades into the fog.
  const float fadeSpan = std::max(view.farClip * 0.1f, 1e-3f);
  glUniform4f(p.location("uFogScale"), 1.0f / fogSpan, -view.fogStart / fogSpan, view.fog ? 1.0f : 0.0f, 1.0f / fadeSpan);
  p.set("uDrawFadeOffset", -view.farClip * 0.9f / fadeSpan);
}

void ScenePass::drawItems(const std::vector<Item*>& items, size_t firstInstance, GpuCache& cache, RenderStats& stats,
                          bool oneDrawPerItem) {
  const Material* bound = nullptr;
  int boundVariant = -1;
  Program* p = nullptr;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    if (!oneDrawPerItem && items[i]->palette < 0)
      while (j < items.size() && items[j]->mesh == items[i]->mesh && items[j]->material == items[i]->material &&
             items[j]->variant == items[i]->variant && items[j]->palette < 0)
        ++j;
    const Item& it = *items[i];
    const Material& m = *it.material;
    if (it.variant != boundVariant) {
      p = litProgram(it.variant);
      boundVariant = it.variant;
      bound = nullptr;
    }
    if (!p) {
      i = j;
      continue;
    }
    if (&m != bound) {
      p->set("uColor", m.color);
      p->set("uEmission", Vec3{m.emission.r, m.emission.g, m.emission.b});
      p->set("uSmoothness", std::clamp(m.smoothness, 0.0f, 1.0f));
      p->set("uUvScale", m.textureScale.x, m.textureScale.y);
      glBindTexture(GL_TEXTURE_2D, m.texture ? cache.texture(m.texture) : cache.whiteTexture());
      if (m.doubleSided)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      bound = &m;
    }
    if (it.palette >= 0) setPalette(*p, it);
    cache.bindInstances(*it.mesh, firstInstance + i);
    glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
    ++stats.drawCalls;
    stats.triangles += it.mesh->indexCount / 3 * static_cast<int>(j - i);
    stats.objects += static_cast<int>(j - i);
    i = j;
  }
}

void ScenePass::draw(const FrameView& view, const RenderSettings& settings, bool drawSky, GpuCache& cache,
                     RenderStats& stats) {
  instances_.clear();
  for (Item* it : opaque_) appendMatrix(instances_, it->model);
  for (Item* it : transparent_) appendMatrix(instances_, it->model);
  cache.uploadInstances(instances_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);  // the game's left-handed frame winds outward faces clockwise on screen
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  view_ = &view;
  settings_ = &settings;
  ++pass_;
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadow_.mode != 0 && shadowTexture_ ? shadowTexture_ : dummyShadow_);
  glActiveTexture(GL_TEXTURE0);
  drawItems(opaque_, 0, cache, stats, false);
  glBindVertexArray(0);

  if (drawSky) sky_.draw(view, settings, light_);

  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(transparent_, opaque_.size(), cache, stats, true);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glEnable(GL_CULL_FACE);
  firstFrame_ = false;
  // The view lives on the caller's stack: programs built later (prepareShaders between frames)
  // must not read it.
  view_ = nullptr;
  settings_ = nullptr;
}

}  // namespace platform::gl
