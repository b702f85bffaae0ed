#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Vec3.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"

namespace platform::gl {

// Vertex attribute slots shared by every 3D program.
enum Attribute : GLuint {
  kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel0 = 4 /* 4..7: instance matrix */,
  kBoneIndices = 8, kBoneWeights = 9  // skinned meshes: four bones a vertex and their weights
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // Positions only, welded (shared meshes): the shadow map's vertex work is a third of a box's
  // 24 vertices. 0 where there is none (streamed meshes): the shadow map then uses the above.
  GLuint depthVao = 0, depthVbo = 0, depthIbo = 0;
  GLuint skinVbo = 0;  // bone indices and weights (skinned meshes only)
  int maxBone = -1;    // the highest bone index with a weight
  GLsizei depthIndexCount = 0;
  uint32_t version = 0;
  size_t vboBytes = 0, iboBytes = 0;
  std::weak_ptr<Mesh> owner;
  int64_t lastUsed = 0;
  Vec3 boundsCenter{};
  float boundsRadius = 0;
  // Every edge is shared by two triangles wound against each other: the faces turned away
  // from a viewer are always behind the ones turned toward it, so they may be culled even
  // where the material is double-sided (the shadow map).
  bool closed = false;
  // Each triangle's vertex normals are its face normal already (boxes, split faces): the
  // faceted look needs no copy.
  bool faceted = false;
};

// A watertight surface wound one way (positions welded to a tenth of a millimetre).
bool meshIsClosed(const Mesh& m);
// Every triangle's three vertex normals are, within about a degree, its face normal.
bool meshIsFaceted(const Mesh& m, const std::vector<Vec3>& positions, const std::vector<Vec3>& normals);

// GL copies of the CPU meshes and textures, made on first use and refreshed when their
// version changes; copies whose source is gone, or unused for a while, are deleted.
class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Null when the mesh is empty or invalid (logged once per mesh). With `faceted`, a copy in
  // which every triangle has its own vertices and its face normal (the flat-shaded look, lit
  // without screen-space derivatives), unless the mesh is faceted already.
  GpuMesh* mesh(const std::shared_ptr<Mesh>& m, bool faceted = false);
  // A skinned mesh: the rest pose with each vertex's bones and weights, bent on the GPU by
  // the bone palette of whoever draws it. Null without a weight for every vertex (logged once).
  GpuMesh* skinned(const std::shared_ptr<Mesh>& m);
  // A per-owner mesh streamed every frame: positions and normals replace
  // the source mesh's.
  GpuMesh* streamed(uint64_t owner, const Mesh& source, const std::vector<Vec3>& positions,
                    const std::vector<Vec3>& normals, bool faceted = false);
  // The GL texture of t (a 1x1 white one for null or empty textures).
  GLuint texture(const Texture* t);
  // As above, and knows when the texture is freed (a new one may take its address).
  GLuint texture(const TexturePtr& t);
  GLuint whiteTexture() const { return white_; }

  // The shared per-instance matrix buffer: filled once per pass (16 floats per instance), then
  // bound to each mesh's VAO from instance `first` on.
  void uploadInstances(const std::vector<float>& matrices);
  void bindInstances(GpuMesh& m, size_t first);
  // The same for the shadow map: binds the positions-only copy where there is one and returns
  // its index count.
  GLsizei bindDepthInstances(GpuMesh& m, size_t first);

  void beginFrame(int64_t frame);
  // How mipmapped textures are sampled from now on (by the quality level): trilinear blends
  // two mip levels instead of taking the nearest; anisotropy (1 = off, up to what the driver
  // offers) keeps ground seen at a grazing angle sharp. Textures take it as they are next used.
  void setTextureFiltering(bool trilinear, float anisotropy);
  void collect();
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    bool linear = true, repeat = false, mipmaps = false, alpha = false;
    int filtering = -1;  // the filteringStamp_ its sampler state was set for
    int64_t lastUsed = 0;
    std::weak_ptr<Texture> owner;
    bool owned = false;
    bool pixelsDropped = false;  // a gpuOnly texture's: this copy is the only one left
  };
  void upload(GpuMesh& g, const Mesh& m, const std::vector<Vec3>* positions, const std::vector<Vec3>* normals,
              bool dynamic, bool faceted);
  void drop(GpuMesh& g);
  void setupVao(GpuMesh& g);
  void uploadDepthCopy(GpuMesh& g, const Mesh& m);
  void uploadSkin(GpuMesh& g, const Mesh& m);
  void bindInstanceMatrices(GLuint vao, size_t first);
  static void uploadMipmaps(const Texture& t);
  // Filtering and wrapping of the bound texture, as t and the quality level ask.
  void applySampler(GpuTexture& g, const Texture& t);
  std::unordered_map<const Mesh*, GpuMesh> meshes_, facetedMeshes_;
  std::unordered_map<uint64_t, GpuMesh> streamed_;
  std::unordered_map<const Mesh*, GpuMesh> skinnedMeshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::unordered_map<const Mesh*, uint32_t> refused_;  // version that failed validation
  std::unordered_set<const Texture*> warnedPixelless_;
  GLuint white_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceBytes_ = 0;
  int64_t frame_ = 0;
  bool trilinear_ = false;
  float anisotropy_ = 1.0f;
  float maxAnisotropy_ = 0;  // 0 until asked; 1 where the driver has no anisotropic filtering
  int filteringStamp_ = 0;
};

}  // namespace platform::gl
