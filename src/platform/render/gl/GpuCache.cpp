/*
 * Keeps GL copies of meshes and textures and brings them up to date when the version of the source
 * object changes. mesh(), skinned() and streamed() go through upload(), which interleaves
 * vertices, computes bounds and fills the buffers; texture() does the same for pixels, mip levels
 * and sampler state. Entries are keyed by address or owner number, and weak owners reveal when an
 * address has been reused. Lookups stamp entries with the number given to beginFrame(), and
 * collect() deletes those unused for too long. Instance matrices share one buffer, which is filled
 * before it is bound to a mesh.
 */
#include "platform/render/gl/GpuCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"

namespace platform::gl {

namespace {

// The interleaved layout that setupVao() describes to GL by offset; a change here needs the
// matching attribute call there.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
// 12 + 12 + 8 + 4 bytes: no padding, so the stride is exactly the data.
static_assert(sizeof(Vertex) == 36);

// Rounds to the nearest step, so 0.25 becomes 63.75 and then 64; values outside 0 to 1 are clamped
// first, which keeps the cast from wrapping.
uint8_t unit8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Frames an unused GL copy lives before it is deleted.
constexpr int64_t kUnusedFrames = 300;

}  // namespace

// Makes the white texture that texture() hands out for missing or unusable ones, and the instance
// buffer shared by all meshes.
GpuCache::GpuCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  // Four RGBA pixels take the 16 bytes; level 1 below needs just the first 4 of them. The sizes 2
  // and 1 make a complete mip chain, which a mipmapped filter requires.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // Sampled like the generated world textures (linear, mipmapped, repeating), so that plain and
  // textured materials share compiled shader variants on drivers that key them by sampler state.
  // Two levels: a driver samples a one-level texture as one without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenBuffers(1, &instanceVbo_);
}

GpuCache::~GpuCache() {
  for (auto& [k, g] : meshes_) drop(g);
  for (auto& [k, g] : facetedMeshes_) drop(g);
  for (auto& [k, g] : streamed_) drop(g);
  for (auto& [k, g] : skinnedMeshes_) drop(g);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instanceVbo_);
}

// Records the attribute layout once, while the buffers are still empty. upload() can later give
// the buffers new storage without repeating this, as the vertex array refers to them by name.
void GpuCache::setupVao(GpuMesh& g) {
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // The index buffer binding is part of the vertex array, so this must happen while g.vao is
  // bound.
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
  // A matrix takes four attribute slots, one per column, advancing once per instance. Their
  // pointers are set in bindInstanceMatrices(), since they depend on the first instance of a draw.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kModel0 + i);
    glVertexAttribDivisor(kModel0 + i, 1);
  }
  glBindVertexArray(0);
}

namespace {

// Positions welded by value (to a tenth of a millimetre), so that the seams of generated
// shapes, where vertices are repeated for their normals or UVs, join up.
std::vector<uint32_t> weldedIndices(const std::vector<Vec3>& pos) {
  // A position in whole steps of 0.0001, so that equality is exact and can serve as a hash key.
  struct Key {
    int64_t x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      // Different keys may share a hash; that costs time but welds nothing wrongly, because the
      // map also compares the keys.
      return static_cast<size_t>(k.x * 73856093 ^ k.y * 19349663 ^ k.z * 83492791);
    }
  };
  std::unordered_map<Key, uint32_t, KeyHash> ids;
  ids.reserve(pos.size());
  std::vector<uint32_t> out(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    // Rounded to the nearest step: 0.50001 and 0.50004 both become 5000, while 0.50006 becomes
    // 5001.
    Key k{std::llround(pos[i].x * 1e4), std::llround(pos[i].y * 1e4), std::llround(pos[i].z * 1e4)};
    // emplace keeps the number of a key already present, so numbers rise in order of first
    // appearance: positions A, B, A, C give 0, 1, 0, 2. uploadDepthCopy() relies on that order.
    out[i] = ids.emplace(k, static_cast<uint32_t>(ids.size())).first->second;
  }
  return out;
}

}  // namespace

// Works on welded vertices, so a cube whose corners are repeated for their normals can still count
// as closed. A mesh with no triangles of any area is not closed.
bool meshIsClosed(const Mesh& m) {
  const std::vector<uint32_t> weld = weldedIndices(m.positions);
  // Each directed edge once, and its reverse once: a watertight surface wound one way.
  std::unordered_map<uint64_t, int> edges;
  edges.reserve(m.indices.size());
  // Start in the high half, end in the low half, so the edge 2 to 5 and its reverse have different
  // keys.
  auto key = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t v[3] = {weld[m.indices[i]], weld[m.indices[i + 1]], weld[m.indices[i + 2]]};
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // degenerate: covers nothing
    // The same directed edge a second time means that more than two faces meet there or that
    // neighbours are wound in opposite ways.
    for (int k = 0; k < 3; ++k)
      if (++edges[key(v[k], v[(k + 1) % 3])] > 1) return false;
  }
  if (edges.empty()) return false;
  for (const auto& entry : edges) {
    const uint64_t e = entry.first;
    // Swapping the halves gives the reverse edge. A lone triangle fails here: it has 0 to 1, but
    // nothing runs from 1 to 0.
    if (edges.find((e << 32) | (e >> 32)) == edges.end()) return false;
  }
  return true;
}

namespace {

// Falls back in two steps for a triangle without area: first the direction of its vertex normals,
// then straight up, so the result has a usable length.
Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& vertexNormalSum) {
  Vec3 n = Vec3::cross(b - a, c - a).normalized();
  if (n.sqrLength() == 0) return vertexNormalSum.sqrLength() > 0 ? vertexNormalSum.normalized() : Vec3::up();
  // Whatever the winding, the face turns the way its vertex normals do.
  return Vec3::dot(n, vertexNormalSum) < 0 ? -n : n;
}

}  // namespace

// Tells whether the mesh already has flat normals, in which case mesh() can use it as it is
// instead of making a split copy. A mesh without one normal per position is not faceted.
bool meshIsFaceted(const Mesh& m, const std::vector<Vec3>& pos, const std::vector<Vec3>& nor) {
  if (nor.size() != pos.size()) return false;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 &na = nor[m.indices[i]], &nb = nor[m.indices[i + 1]], &nc = nor[m.indices[i + 2]];
    Vec3 f = faceNormal(pos[m.indices[i]], pos[m.indices[i + 1]], pos[m.indices[i + 2]], na + nb + nc);
    // Within about a degree.
    for (const Vec3* n : {&na, &nb, &nc})
      if (Vec3::dot(f, n->normalized()) < 0.9998f) return false;
  }
  return true;
}

// GL skips names that are 0, so meshes without a depth copy or skin need no test. Versions and
// sizes are not reset, so an entry has to be erased from its map after this.
void GpuCache::drop(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  glDeleteVertexArrays(1, &g.depthVao);
  glDeleteBuffers(1, &g.depthVbo);
  glDeleteBuffers(1, &g.depthIbo);
  glDeleteBuffers(1, &g.skinVbo);
  g.vao = g.vbo = g.ibo = g.depthVao = g.depthVbo = g.depthIbo = g.skinVbo = 0;
}

// Builds a second, position-only mesh with welded vertices, for bindDepthInstances(). Fewer
// distinct vertices remain, while the triangles and their order stay the same.
void GpuCache::uploadDepthCopy(GpuMesh& g, const Mesh& m) {
  const std::vector<uint32_t> weld = weldedIndices(m.positions);
  std::vector<float> positions;
  std::vector<uint32_t> firstOf;
  for (size_t i = 0; i < weld.size(); ++i) {
    // A number below the count has been met before, as new ones come in rising order. For 0, 1, 0,
    // 2 the third vertex is skipped, leaving three positions, and an index of 3 in the mesh
    // becomes 2.
    if (weld[i] < firstOf.size()) continue;
    firstOf.push_back(static_cast<uint32_t>(i));
    positions.insert(positions.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z});
  }
  std::vector<uint32_t> indices(m.indices.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = weld[m.indices[i]];
  // On a later upload the objects are kept and just their contents are replaced.
  if (!g.depthVao) {
    glGenVertexArrays(1, &g.depthVao);
    glGenBuffers(1, &g.depthVbo);
    glGenBuffers(1, &g.depthIbo);
    glBindVertexArray(g.depthVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.depthVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.depthIbo);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(kModel0 + i);
      glVertexAttribDivisor(kModel0 + i, 1);
    }
    glBindVertexArray(0);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.depthVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(), GL_STATIC_DRAW);
  // Bound so that the index data below goes to this mesh's index buffer, which the vertex array
  // remembers.
  glBindVertexArray(g.depthVao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.depthIndexCount = static_cast<GLsizei>(indices.size());
}

// Given positions or normals replace the mesh's own, which is how deformed shapes come in. The
// mesh still supplies indices, UVs and colours, so the given positions must match its vertex
// count. With faceted set, triangles stop sharing vertices.
void GpuCache::upload(GpuMesh& g, const Mesh& m, const std::vector<Vec3>* positions, const std::vector<Vec3>* normals,
                      bool dynamic, bool faceted) {
  if (!g.vao) setupVao(g);
  const size_t n = m.positions.size();
  const std::vector<Vec3>& pos = positions ? *positions : m.positions;
  const std::vector<Vec3>& nor = normals ? *normals : m.normals;
  auto vertex = [&](size_t i, const Vec3& normal) {
    Vertex v;
    const Vec3& p = pos[i];
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal[0] = normal.x, v.normal[1] = normal.y, v.normal[2] = normal.z;
    // Short or missing UV and colour lists are filled with zero and white, and missing normals
    // with up, so the layout is the same for all meshes.
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    Color c = i < m.colors.size() ? m.colors[i] : Color::white();
    v.color[0] = unit8(c.r), v.color[1] = unit8(c.g), v.color[2] = unit8(c.b), v.color[3] = unit8(c.a);
    return v;
  };
  auto normalOf = [&](size_t i) { return i < nor.size() ? nor[i] : Vec3::up(); };
  std::vector<Vertex> verts;
  std::vector<uint32_t> split;
  // Three new vertices per triangle carry the face's normal, giving flat shading: 36 indices make
  // 36 vertices, and split simply counts 0 to 35.
  if (faceted) {
    verts.reserve(m.indices.size());
    split.reserve(m.indices.size());
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
      Vec3 f = faceNormal(pos[a], pos[b], pos[c], normalOf(a) + normalOf(b) + normalOf(c));
      for (uint32_t i : {a, b, c}) {
        split.push_back(static_cast<uint32_t>(verts.size()));
        verts.push_back(vertex(i, f));
      }
    }
  } else {
    verts.reserve(n);
    for (size_t i = 0; i < n; ++i) verts.push_back(vertex(i, normalOf(i)));
  }
  // Starts from the first position, or from zero when there is none, so the box is not stretched
  // towards the origin.
  Vec3 lo = n ? pos[0] : Vec3{}, hi = lo;
  for (const Vec3& p : pos) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  g.boundsCenter = (lo + hi) * 0.5f;
  // Half the diagonal of the box: from (0, 0, 0) to (2, 2, 1) it is 3 long, so the radius is 1.5.
  // This encloses all vertices, though it may not be the smallest sphere that does.
  g.boundsRadius = (hi - lo).length() * 0.5f;
  // Version 0 stands for a copy whose indices must be sent; streamed() sets it for that purpose.
  const bool newIndices = g.version == 0 || g.version != m.version;
  if (newIndices) {
    // The shape's topology: worked out again only when the mesh itself changes.
    g.closed = meshIsClosed(m);
    g.faceted = faceted || meshIsFaceted(m, pos, nor);
  }
  const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // With no vertex array bound, binding an index buffer below cannot replace the one that some
  // other mesh's vertex array remembers.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  size_t vb = verts.size() * sizeof(Vertex);
  // A dynamic buffer is reused while the data fits, and vboBytes keeps the size it was allocated
  // with. Static meshes get storage of the exact size on each upload.
  if (vb > g.vboBytes || !dynamic) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb), verts.data(), usage);
    g.vboBytes = vb;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), verts.data());
  }
  const std::vector<uint32_t>& indices = faceted ? split : m.indices;
  size_t ib = indices.size() * sizeof(uint32_t);
  // A streamed mesh sends its indices again just when the source changed or more room is needed;
  // in other frames only its vertices move.
  if (newIndices || !dynamic || ib > g.iboBytes) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), indices.data(), usage);
    g.iboBytes = ib;
  }
  g.indexCount = static_cast<GLsizei>(indices.size());
  // Welding takes a hash map per vertex: done for meshes that stay, not for streamed ones.
  if (!dynamic && !faceted && !positions) uploadDepthCopy(g, m);
  g.version = m.version;
}

// Returns the up-to-date GL copy, or null for a mesh that is absent, empty or invalid. The plain
// copy is always made first, since its faceted flag decides whether a split copy is needed. The
// pointer refers into a map, and a later collect() may end its life.
GpuMesh* GpuCache::mesh(const std::shared_ptr<Mesh>& m, bool faceted) {
  if (!m || m->positions.empty() || m->indices.empty()) return nullptr;
  auto it = meshes_.find(m.get());
  if (it != meshes_.end() && it->second.owner.lock() != m) {
    // A new mesh at the address of a freed one.
    drop(it->second);
    meshes_.erase(it);
    it = meshes_.end();
    // The split copy shares the same address as its key, so it is just as stale and must go too.
    auto copy = facetedMeshes_.find(m.get());
    if (copy != facetedMeshes_.end()) {
      drop(copy->second);
      facetedMeshes_.erase(copy);
    }
  }
  if (it == meshes_.end() || it->second.version != m->version) {
    // A version that failed validation is remembered, so it is not checked again on each lookup;
    // changing the mesh's version gives it another chance.
    auto bad = refused_.find(m.get());
    if (bad != refused_.end() && bad->second == m->version) return nullptr;
    if (!m->validate()) {
      refused_[m.get()] = m->version;
      return nullptr;
    }
    refused_.erase(m.get());
    GpuMesh& g = meshes_[m.get()];
    g.owner = m;
    upload(g, *m, nullptr, nullptr, false, false);
    it = meshes_.find(m.get());
  }
  GpuMesh& plain = it->second;
  plain.lastUsed = frame_;
  // A mesh that already has flat normals serves both requests, which saves a second set of
  // buffers.
  if (!faceted || plain.faceted) return &plain;
  GpuMesh& copy = facetedMeshes_[m.get()];
  // The split copy has its own version and follows the mesh when it is next asked for, not when
  // the plain copy is uploaded.
  if (copy.version != m->version) {
    copy.owner = m;
    upload(copy, *m, nullptr, nullptr, false, true);
  }
  copy.lastUsed = frame_;
  return &copy;
}

// Adds a second vertex buffer to a mesh that upload() has already given a vertex array. Eight
// floats per vertex: four bone indices, then four weights.
void GpuCache::uploadSkin(GpuMesh& g, const Mesh& m) {
  // Bone indices travel as floats: exact up to 2^24, and read alike by GL 3.3 and GLES 3.
  std::vector<float> skin;
  skin.reserve(m.boneWeights.size() * 8);
  g.maxBone = -1;
  for (const BoneWeight& w : m.boneWeights) {
    for (size_t k = 0; k < 4; ++k) {
      skin.push_back(static_cast<float>(w.bones[k]));
      // Slots without weight do not count, so a leftover index there cannot raise the number of
      // bones the mesh seems to need. Without any weighted bone it stays -1.
      if (w.weights[k] > 0) g.maxBone = std::max(g.maxBone, static_cast<int>(w.bones[k]));
    }
    for (float x : w.weights) skin.push_back(x);
  }
  if (!g.skinVbo) glGenBuffers(1, &g.skinVbo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.skinVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(float)), skin.data(), GL_STATIC_DRAW);
  // 32 bytes per vertex, with the weights starting at byte 16, after the four indices.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(kBoneIndices);
  glVertexAttribPointer(kBoneIndices, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(kBoneWeights);
  glVertexAttribPointer(kBoneWeights, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

// Follows the same steps as mesh(), in a map of its own, because these copies carry bone data and
// have no welded depth copy.
GpuMesh* GpuCache::skinned(const std::shared_ptr<Mesh>& m) {
  if (!m || m->positions.empty() || m->indices.empty()) return nullptr;
  auto it = skinnedMeshes_.find(m.get());
  // The address is the same but the owner is not: the old mesh was freed and its copy must not be
  // drawn for the new one.
  if (it != skinnedMeshes_.end() && it->second.owner.lock() != m) {
    drop(it->second);
    skinnedMeshes_.erase(it);
    it = skinnedMeshes_.end();
  }
  if (it == skinnedMeshes_.end() || it->second.version != m->version) {
    auto bad = refused_.find(m.get());
    if (bad != refused_.end() && bad->second == m->version) return nullptr;
    // GL reads the skin buffer with the same index as the vertices, so a shorter list would be
    // read past its end.
    if (!m->validate() || m->boneWeights.size() != m->positions.size()) {
      if (m->boneWeights.size() != m->positions.size()) log::warn("Renderer: a skinned mesh has no bone weights for every vertex");
      refused_[m.get()] = m->version;
      return nullptr;
    }
    GpuMesh& g = skinnedMeshes_[m.get()];
    g.owner = m;
    // Positions given: no welded depth copy, the shadow map needs the bone weights too.
    upload(g, *m, &m->positions, nullptr, false, false);
    uploadSkin(g, *m);
    it = skinnedMeshes_.find(m.get());
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// For shapes whose vertices change from frame to frame: uploads on each call and keeps the buffers
// per owner. Positions must match the source's count, because its indices are used with them. The
// owner number must leave its top bit free.
GpuMesh* GpuCache::streamed(uint64_t owner, const Mesh& source, const std::vector<Vec3>& positions,
                            const std::vector<Vec3>& normals, bool faceted) {
  if (source.indices.empty() || positions.size() != source.positions.size()) return nullptr;
  // The faceted and the smooth copy of one owner are told apart by the key's top bit.
  GpuMesh& g = streamed_[faceted ? owner | (uint64_t{1} << 63) : owner];
  // Zero makes upload() treat the indices as new, send them again and work out the topology
  // afresh.
  if (g.version != source.version) g.version = 0;  // indices may have changed too
  upload(g, source, &positions, &normals, true, faceted);
  g.lastUsed = frame_;
  return &g;
}

// Leaves a usable GL name in all cases, with the white texture standing in for null, empty or
// undersized ones. It may change the texture bound to the active unit, so callers select the unit
// first and bind the result themselves.
GLuint GpuCache::texture(const Texture* t) {
  if (t && t->gpuOnly && t->rgba.empty()) {
    auto it = textures_.find(t);
    // The GL copy is the last one, so it is used just when it is certain to belong to this
    // texture: its pixels were dropped on purpose, its owner lives and the version matches.
    if (it != textures_.end() && it->second.pixelsDropped && !it->second.owner.expired() &&
        it->second.version == t->version) {
      GpuTexture& g = it->second;
      g.lastUsed = frame_;
      glBindTexture(GL_TEXTURE_2D, g.id);
      // The mip levels stay as uploaded; filtering follows the quality level.
      if (g.linear != t->filterLinear || g.repeat != t->repeat || g.filtering != filteringStamp_) applySampler(g, *t);
      return g.id;
    }
    // insert() reports true the first time, so the warning is given once per address and not in
    // each frame.
    if (warnedPixelless_.insert(t).second)
      log::warn("Renderer: a texture's pixels were dropped before this renderer drew it: drawn white");
    return white_;
  }
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<size_t>(t->width) * t->height * static_cast<size_t>(t->bytesPerPixel()))
    return white_;
  GpuTexture& g = textures_[t];
  g.lastUsed = frame_;
  // Possible just for entries that came through the shared-pointer overload, as a bare pointer
  // gives no owner to check. The version is set to one that cannot match, which forces an upload
  // below.
  if (g.owned && g.owner.expired()) {
    // Freed, and a new texture lives at its address now.
    g.owned = false;
    g.pixelsDropped = false;
    g.version = t->version + 1;
  }
  bool fresh = g.id == 0;
  if (fresh) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  const bool alpha = t->format == Texture::Format::Alpha8;
  const GLenum format = alpha ? GL_RED : GL_RGBA;
  if (fresh || g.version != t->version || g.width != t->width || g.height != t->height || g.alpha != alpha) {
    // Rows are packed without gaps, while GL assumes multiples of 4 bytes by default: a
    // one-channel row 5 wide would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is made anew when size or format changes; otherwise the pixels are replaced in
    // place, which keeps storage and swizzle.
    if (fresh || g.width != t->width || g.height != t->height || g.alpha != alpha) {
      glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t->width, t->height, 0, format, GL_UNSIGNED_BYTE,
                   t->rgba.data());
      // One channel is read as white with that alpha.
      const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                                alpha ? GL_RED : GL_ALPHA};
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, format, GL_UNSIGNED_BYTE, t->rgba.data());
    }
    if (t->mipmaps) uploadMipmaps(*t);
    g.version = t->version;
    g.width = t->width;
    g.height = t->height;
    g.alpha = alpha;
    // Also sends the sampler state below, so a new upload does not keep GL's defaults.
    fresh = true;
  }
  if (fresh || g.linear != t->filterLinear || g.repeat != t->repeat || g.mipmaps != t->mipmaps ||
      g.filtering != filteringStamp_) {
    // Mipmaps switched on with the pixels unchanged: the block above did not run, so the levels
    // have still to be made.
    if (t->mipmaps && g.mipmaps != t->mipmaps && !fresh) uploadMipmaps(*t);
    g.mipmaps = t->mipmaps;
    applySampler(g, *t);
  }
  return g.id;
}

// Acts on the texture currently bound, which must be g's. It records what it set, so that
// texture() can tell when the state is out of date.
void GpuCache::applySampler(GpuTexture& g, const Texture& t) {
  const GLint mag = t.filterLinear ? GL_LINEAR : GL_NEAREST;
  // The low levels sample bilinearly within the nearest mip level: half the texel reads of
  // trilinear, which the higher levels spend to hide the steps between levels.
  const GLint linearMin = trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  // Without mipmaps the minifying filter must not name any, or the texture would be incomplete.
  const GLint min = t.mipmaps ? (t.filterLinear ? linearMin : GL_NEAREST_MIPMAP_NEAREST) : mag;
  // The limit rises above 1 just when setTextureFiltering() found the extension, so drivers
  // without it are not sent this parameter. Unfiltered or unmipmapped textures are set to 1, which
  // turns it off.
  if (maxAnisotropy_ > 1.0f)
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    t.mipmaps && t.filterLinear ? std::clamp(anisotropy_, 1.0f, maxAnisotropy_) : 1.0f);
  g.filtering = filteringStamp_;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.linear = t.filterLinear;
  g.repeat = t.repeat;
}

// Fills level 1 and up of the texture currently bound; level 0 must be in place already.
void GpuCache::uploadMipmaps(const Texture& t) {
  // Box-filtered on the CPU: cheap for the small generated textures, and it spares software
  // drivers the blit shaders glGenerateMipmap compiles. A chain made ahead is only copied.
  const int channels = t.bytesPerPixel();
  const bool alpha = t.format == Texture::Format::Alpha8;
  const bool ahead = t.mipLevelsCurrent();
  std::vector<uint8_t> level, next;
  if (!ahead) level = t.rgba;
  int w = t.width, h = t.height;
  // Runs until both sides are 1, as a complete chain requires, with a side that reaches 1 staying
  // there: 8x2 is followed by 4x1, 2x1 and 1x1.
  for (int lod = 1; w > 1 || h > 1; ++lod) {
    const std::vector<uint8_t>* pixels = nullptr;
    if (ahead && static_cast<size_t>(lod) <= t.mipLevels.size()) {
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      pixels = &t.mipLevels[static_cast<size_t>(lod) - 1];
    } else {
      // Each level is made from the one before it, so the latest is kept in level for the next
      // round.
      next = Texture::halveLevel(level, w, h, channels);
      level.swap(next);
      pixels = &level;
    }
    glTexImage2D(GL_TEXTURE_2D, lod, alpha ? GL_R8 : GL_RGBA8, w, h, 0, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->data());
  }
}

// Adds ownership to the lookup: the weak owner lets the cache notice a freed texture without
// keeping it alive.
GLuint GpuCache::texture(const TexturePtr& t) {
  GLuint id = texture(t.get());
  // White means that no copy was made, and the lookup with [] below would otherwise create an
  // empty entry.
  if (t && id != white_) {
    GpuTexture& g = textures_[t.get()];
    g.owner = t;
    g.owned = true;
    // Swapping with an empty vector gives the memory back, which clear() need not do. From here on
    // the raw-pointer overload serves the GL copy, and collect() keeps it while the texture lives.
    if (t->gpuOnly && !t->rgba.empty()) {
      // Uploaded with its mip levels and sampler state: the GL copy is all that is drawn.
      std::vector<uint8_t>().swap(t->rgba);
      std::vector<std::vector<uint8_t>>().swap(t->mipLevels);
      g.pixelsDropped = true;
    }
  }
  return id;
}

// Replaces the whole instance buffer with matrices of 16 floats. Storage at least doubles when it
// grows and has a minimum of 64 bytes, one matrix, so it is not empty even without instances.
void GpuCache::uploadInstances(const std::vector<float>& matrices) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = matrices.size() * sizeof(float);
  if (bytes > instanceBytes_) instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
  // Orphaning keeps the driver from waiting on the previous pass's data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instanceBytes_, 64)), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), matrices.data());
}

// Binds the welded copy when there is one and the full mesh otherwise, and returns the index count
// that belongs to whichever was bound.
GLsizei GpuCache::bindDepthInstances(GpuMesh& m, size_t first) {
  if (!m.depthVao) {
    bindInstances(m, first);
    return m.indexCount;
  }
  bindInstanceMatrices(m.depthVao, first);
  return m.depthIndexCount;
}

void GpuCache::bindInstances(GpuMesh& m, size_t first) { bindInstanceMatrices(m.vao, first); }

// Neither GL 3.3 core nor GLES 3.0 can start a draw at a chosen instance, so the four column
// pointers are moved instead. With first = 3 the base is 3 * 64 = 192 bytes, and the columns start
// at 192, 208, 224 and 240.
void GpuCache::bindInstanceMatrices(GLuint vao, size_t first) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = first * 16 * sizeof(float);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kModel0 + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(base + i * 4 * sizeof(float))));
}

// Must come before the frame's lookups: they stamp this number on what they return, and collect()
// measures age by it.
void GpuCache::beginFrame(int64_t frame) { frame_ = frame; }

void GpuCache::setTextureFiltering(bool trilinear, float anisotropy) {
  // Zero means that the driver has not been asked yet. Software rasterisers stay at 1, so they do
  // no anisotropic filtering.
  if (maxAnisotropy_ == 0) {
    maxAnisotropy_ = 1;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = QualitySettings::isSoftwareRasteriser(renderer ? renderer : "");
    if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    maxAnisotropy_ = std::max(maxAnisotropy_, 1.0f);
  }
  // Clamped before the comparison: with a limit of 8, requests for 8 and for 16 are the same and
  // cause no update.
  anisotropy = std::clamp(anisotropy, 1.0f, maxAnisotropy_);
  if (trilinear == trilinear_ && anisotropy == anisotropy_) return;
  trilinear_ = trilinear;
  anisotropy_ = anisotropy;
  // Textures are not touched here; each takes the new state when texture() next finds its stamp
  // out of date.
  ++filteringStamp_;
}

// Deletes copies whose owner is gone or that were not used lately. Pointers returned by earlier
// lookups may be dead afterwards.
void GpuCache::collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // An entry last used in frame 100 is kept through frame 400 and goes at 401, unless its owner
    // dies first.
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kUnusedFrames) {
      drop(it->second);
      // The address may come to hold another mesh, which must not inherit the refusal.
      refused_.erase(it->first);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = facetedMeshes_.begin(); it != facetedMeshes_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kUnusedFrames) {
      drop(it->second);
      it = facetedMeshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = skinnedMeshes_.begin(); it != skinnedMeshes_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > kUnusedFrames) {
      drop(it->second);
      refused_.erase(it->first);
      it = skinnedMeshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = streamed_.begin(); it != streamed_.end();) {
    // Streamed copies have no owner to watch, so a short age limit clears them: last used in frame
    // 10, one stays through 12 and goes at 13.
    if (frame_ - it->second.lastUsed > 2) {
      drop(it->second);
      it = streamed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A copy whose pixels are gone cannot be made again: it stays while its texture lives.
    const bool lastCopy = it->second.pixelsDropped && !it->second.owner.expired();
    // Other textures go by age alone; one that is needed again still has its pixels and is
    // uploaded afresh.
    if (!lastCopy && frame_ - it->second.lastUsed > kUnusedFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::gl
