#pragma once
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/render/Renderer.hpp"
#include "platform/render/gl/FrameView.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/SkyPass.hpp"

namespace platform {
class Scene;
class Camera;
class Light;
struct Material;
struct RenderSettings;
class QualitySettings;
}  // namespace platform

namespace platform::gl {

class GpuCache;
struct GpuMesh;

// The lit part of the frame: shadow map, opaque and transparent meshes (static ones instanced
// by shared mesh and material, skinned ones streamed), and the sky behind them.
class ScenePass {
 public:
  explicit ScenePass(bool gles);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;
  // False once one of its programs has failed to build (logged). Programs are built on first
  // use: each costs start-up time and, on software rasterisers, memory for its compiled code.
  bool ok() const { return !failed_ && sky_.ok(); }
  // Builds now the programs the scene's objects, active or not, can use at this quality level:
  // the sky if a camera draws it, for each material its unlit or unshadowed variant and, where
  // it receives shadows, those of the shadow modes the lights give, and the shadow-map program
  // if something casts. False when one fails.
  bool prepare(Scene& scene, const QualitySettings& quality);

  // Gathers what the camera sees and draws the shadow map (into its own framebuffer).
  void prepare(Scene& scene, const FrameView& view, const QualitySettings& quality, GpuCache& cache,
               RenderStats& stats);
  // Draws the gathered meshes and the sky into the bound, cleared framebuffer.
  void draw(const FrameView& view, const RenderSettings& settings, bool drawSky, GpuCache& cache, RenderStats& stats);
  // After the first frame (into the same bound framebuffer, drawing no pixel): the plain
  // variants it drew through their textured twins, once each with the state they will be drawn
  // with, so that a software rasteriser compiles their code now rather than in the next frame.
  void drawTwinnedVariants(GpuCache& cache);

 private:
  struct Item {
    GpuMesh* mesh;
    GpuMesh* caster;  // what the shadow map draws: the shared copy, never the faceted one
    const Material* material;
    bool receiveShadows;
    bool castShadows;
    float distance;
    int variant;
    Vec3 center;
    float radius;
    Mat4 model;
    int palette = -1;  // skinned: first float of its bone palette in palettes_
    int bones = 0;
  };
  // One slice of the view between two distances, with a shadow map of its own: the near
  // slices cover little ground, so their texels are small where the eye looks closest.
  struct Cascade {
    Mat4 viewProjection;
    Mat4 lookup;           // world to the shadow atlas' texture coordinates and depth
    float nearDistance = 0, farDistance = 0;  // metres along the view
    float texelWorld = 0;  // metres one shadow-map texel covers
  };
  static constexpr int kMaxCascades = 3;
  struct ShadowSetup {
    int mode = 0;  // 0 none, 1 hard, 2 smooth, 3 soft (the shader's SHADOWS)
    Cascade cascades[kMaxCascades];
    int cascadeCount = 0;
    float strength = 0, distance = 0;
    Vec3 lightDirection;   // the way the light travels
    int resolution = 0;    // texels per side of each cascade's square in the atlas
    bool redraw[kMaxCascades] = {true, true, true};  // false: the map keeps last frame's square
  };
  void collect(Scene& scene, const FrameView& view, GpuCache& cache);
  void sortOpaque();
  const Light* mainLight(Scene& scene) const;
  int shadowMode(const Light* light, const QualitySettings& q) const;
  bool depthReady();
  bool depthSkinnedReady();
  ShadowSetup planShadows(const Light* light, const FrameView& view, const QualitySettings& q) const;
  // Shadow mode (none, hard, smooth, soft) x unlit x textured: plain colours skip the texture
  // read, shadowless and unlit variants the shadow map's.
  static constexpr int kPlain = 8;  // the variant bit of plain colours
  static int variantOf(int shadows, bool unlit, bool textured, bool skinned = false) {
    return (unlit ? 1 : shadows * 2) + (textured ? 0 : kPlain) + (skinned ? 16 : 0);
  }
  // The first frame draws plain colours with the textured twin of their variant (through the
  // white texture: the same pixels) wherever that twin draws too. A software rasteriser
  // compiles a program's machine code at its first draw, tens of milliseconds each with an
  // empty shader cache, and the first frame on screen waits for all of them; the plain
  // variant, which spares its pixels the texture read, takes over from the next frame.
  void useTexturedTwins();
  struct Twinned {
    GpuMesh* mesh;
    int variant;  // the plain one it would have drawn with
    bool blended;
  };
  std::vector<Twinned> twinned_;
  void collectSkinned(Scene& scene, const FrameView& view, GpuCache& cache);
  void setPalette(Program& p, const Item& it);
  // The lit program for a variant, built on first use, with this
  // pass's frame uniforms set; null when it does not compile.
  Program* litProgram(int variant);
  // The lit programs read as many cascades as the level draws: a level with another count
  // drops the programs built for the old one.
  void useCascades(const QualitySettings& quality);
  void setFrameUniforms(Program& p);
  void renderShadowMap(const ShadowSetup& s, const FrameView& view, GpuCache& cache, RenderStats& stats);
  // The near cascade is drawn every frame, each far one every other frame (with three, the
  // two far ones take turns): a resting one keeps the square and matrices it was drawn with,
  // which still shadow correctly from a frame ago, unless the map, the light or the slice has
  // moved on since.
  void reuseFarCascades(ShadowSetup& s);
  // One depth atlas: the cascades' squares side by side.
  void ensureShadowMap(int resolution, int cascades, bool linear);
  void drawItems(const std::vector<Item*>& items, size_t firstInstance, GpuCache& cache, RenderStats& stats,
                 bool oneDrawPerItem);

  bool gles_;
  static constexpr int kVariants = 32;
  static constexpr size_t kMaxBones = 64;  // the shader's palette
  std::array<std::unique_ptr<Program>, kVariants> lit_;
  std::array<bool, kVariants> litFailed_{};
  std::array<uint64_t, kVariants> litStamp_{};
  uint64_t pass_ = 1;
  int litCascades_ = kMaxCascades;
  bool failed_ = false, depthFailed_ = false;
  bool firstFrame_ = true;
  const FrameView* view_ = nullptr;
  const RenderSettings* settings_ = nullptr;
  Program depth_, depthSkinned_;
  bool depthSkinnedFailed_ = false;
  bool gpuSkinning_ = true;  // false: skinned meshes are bent on the CPU and streamed
  SkyPass sky_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0, dummyShadow_ = 0;
  int shadowResolution_ = 0;
  int shadowCascades_ = 0;
  bool shadowLinear_ = true;
  const Light* light_ = nullptr;
  ShadowSetup shadow_;
  ShadowSetup drawn_;        // the cascades as last drawn into the map
  const Light* drawnLight_ = nullptr;
  uint64_t farTurn_ = 0;
  std::vector<Item> items_;
  struct Run {
    size_t begin, end;
    float reach;  // metres along the view to the far side of its first item's bounds
  };
  std::vector<Item*> opaque_, transparent_, casters_, sorted_;
  std::vector<Run> runs_;
  std::vector<float> instances_;
  std::vector<Vec3> skinPositions_, skinNormals_;
  std::vector<float> palettes_;
  std::vector<Vec3> bonePositions_;  // 12 floats a bone: the rows of each skin matrix
};

}  // namespace platform::gl
