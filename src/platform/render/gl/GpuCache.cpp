#include "platform/render/gl/GpuCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.hpp"

namespace platform::gl {

namespace {

struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
static_assert(sizeof(Vertex) == 36);

uint8_t unit8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Frames an unused GL copy lives before it is deleted.
constexpr int64_t kUnusedFrames = 300;

}  // namespace

GpuCache::GpuCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // Sampled like the generated world textures (linear, mipmapped, repeating), so that plain and
  // textured materials share compiled shader variants on drivers that key them by sampler state.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenBuffers(1, &instanceVbo_);
}

GpuCache::~GpuCache() {
  auto drop = [](GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  };
  for (auto& [k, g] : meshes_) drop(g);
  for (auto& [k, g] : streamed_) drop(g);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instanceVbo_);
}

void GpuCache::setupVao(GpuMesh& g) {
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kModel0 + i);
    glVertexAttribDivisor(kModel0 + i, 1);
  }
  glBindVertexArray(0);
}

void GpuCache::upload(GpuMesh& g, const Mesh& m, const std::vector<Vec3>* positions, const std::vector<Vec3>* normals,
                      bool dynamic) {
  if (!g.vao) setupVao(g);
  const size_t n = m.positions.size();
  const std::vector<Vec3>& pos = positions ? *positions : m.positions;
  const std::vector<Vec3>& nor = normals ? *normals : m.normals;
  std::vector<Vertex> verts(n);
  Vec3 lo = n ? pos[0] : Vec3{}, hi = lo;
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = verts[i];
    const Vec3& p = pos[i];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    Vec3 nn = i < nor.size() ? nor[i] : Vec3::up();
    v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    Color c = i < m.colors.size() ? m.colors[i] : Color::white();
    v.color[0] = unit8(c.r), v.color[1] = unit8(c.g), v.color[2] = unit8(c.b), v.color[3] = unit8(c.a);
  }
  g.boundsCenter = (lo + hi) * 0.5f;
  g.boundsRadius = (hi - lo).length() * 0.5f;
  const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  size_t vb = verts.size() * sizeof(Vertex);
  if (vb > g.vboBytes || !dynamic) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb), verts.data(), usage);
    g.vboBytes = vb;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), verts.data());
  }
  size_t ib = m.indices.size() * sizeof(uint32_t);
  if (g.version == 0 || !dynamic || ib > g.iboBytes) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), m.indices.data(), usage);
    g.iboBytes = ib;
  }
  g.indexCount = static_cast<GLsizei>(m.indices.size());
  g.version = m.version;
}

GpuMesh* GpuCache::mesh(const std::shared_ptr<Mesh>& m) {
  if (!m || m->positions.empty() || m->indices.empty()) return nullptr;
  auto it = meshes_.find(m.get());
  if (it != meshes_.end() && it->second.owner.lock() != m) {
    // A new mesh at the address of a freed one.
    GpuMesh& old = it->second;
    glDeleteVertexArrays(1, &old.vao);
    glDeleteBuffers(1, &old.vbo);
    glDeleteBuffers(1, &old.ibo);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end() || it->second.version != m->version) {
    auto bad = refused_.find(m.get());
    if (bad != refused_.end() && bad->second == m->version) return nullptr;
    if (!m->validate()) {
      refused_[m.get()] = m->version;
      return nullptr;
    }
    refused_.erase(m.get());
    GpuMesh& g = meshes_[m.get()];
    g.owner = m;
    upload(g, *m, nullptr, nullptr, false);
    it = meshes_.find(m.get());
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

GpuMesh* GpuCache::streamed(uint64_t owner, const Mesh& source, const std::vector<Vec3>& positions,
                            const std::vector<Vec3>& normals) {
  if (source.indices.empty() || positions.size() != source.positions.size()) return nullptr;
  GpuMesh& g = streamed_[owner];
  if (g.version != source.version) g.version = 0;  // indices may have changed too
  upload(g, source, &positions, &normals, true);
  g.lastUsed = frame_;
  return &g;
}

GLuint GpuCache::texture(const Texture* t) {
  if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4)
    return white_;
  GpuTexture& g = textures_[t];
  g.lastUsed = frame_;
  if (g.owned && g.owner.expired()) {
    // Freed, and a new texture lives at its address now.
    g.owned = false;
    g.version = t->version + 1;
  }
  bool fresh = g.id == 0;
  if (fresh) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  if (fresh || g.version != t->version || g.width != t->width || g.height != t->height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh || g.width != t->width || g.height != t->height)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    else
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    if (t->mipmaps) uploadMipmaps(*t);
    g.version = t->version;
    g.width = t->width;
    g.height = t->height;
    fresh = true;
  }
  if (fresh || g.linear != t->filterLinear || g.repeat != t->repeat || g.mipmaps != t->mipmaps) {
    GLint mag = t->filterLinear ? GL_LINEAR : GL_NEAREST;
    // Bilinear within the nearest mip level: half the texel reads of trilinear, and the
    // generated textures are soft enough that the level steps do not show.
    GLint min = t->mipmaps ? (t->filterLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : mag;
    if (t->mipmaps && g.mipmaps != t->mipmaps && !fresh) uploadMipmaps(*t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.linear = t->filterLinear;
    g.repeat = t->repeat;
    g.mipmaps = t->mipmaps;
  }
  return g.id;
}

void GpuCache::uploadMipmaps(const Texture& t) {
  // Box-filtered on the CPU: cheap for the small generated textures, and it spares software
  // drivers the blit shaders glGenerateMipmap compiles.
  std::vector<uint8_t> level = t.rgba, next;
  int w = t.width, h = t.height;
  for (int lod = 1; w > 1 || h > 1; ++lod) {
    int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    next.assign(static_cast<size_t>(nw) * nh * 4, 0);
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
              int sx = std::min(x * 2 + dx, w - 1), sy = std::min(y * 2 + dy, h - 1);
              sum += level[(static_cast<size_t>(sy) * w + sx) * 4 + c];
            }
          next[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
        }
    glTexImage2D(GL_TEXTURE_2D, lod, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    level.swap(next);
    w = nw;
    h = nh;
  }
}

GLuint GpuCache::texture(const TexturePtr& t) {
  GLuint id = texture(t.get());
  if (t && id != white_) {
    GpuTexture& g = textures_[t.get()];
    g.owner = t;
    g.owned = true;
  }
  return id;
}

void GpuCache::uploadInstances(const std::vector<float>& matrices) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = matrices.size() * sizeof(float);
  if (bytes > instanceBytes_) instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
  // Orphaning keeps the driver from waiting on the previous pass's data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instanceBytes_, 64)), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), matrices.data());
}

void GpuCache::bindInstances(GpuMesh& m, size_t first) {
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = first * 16 * sizeof(float);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kModel0 + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(base + i * 4 * sizeof(float))));
}

void GpuCache::beginFrame(int64_t frame) { frame_ = frame; }

void GpuCache::collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kUnusedFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      refused_.erase(it->first);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = streamed_.begin(); it != streamed_.end();) {
    if (frame_ - it->second.lastUsed > 2) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = streamed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::gl
