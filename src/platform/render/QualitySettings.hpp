#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

enum class AntiAliasing { None, PostFilter, Msaa2, Msaa4 };

// The most a light with soft shadows gets at a level (lights with hard shadows stay hard):
//   Hard:   one unfiltered comparison per pixel, edges in steps of a shadow-map texel;
//   Smooth: one filtered (2 x 2) comparison, edges blended across a texel;
//   Soft:   two filtered comparisons, a penumbra about three texels wide.
enum class ShadowFilter { Hard, Smooth, Soft };

// One entry of the quality list.
struct QualityLevel {
  std::string name;
  int shadowResolution;      // texels per side of each cascade's shadow map; 0: no shadows at all
  int shadowCascades;        // 1..3 slices of the view, each with a map of its own
  ShadowFilter shadowFilter;
  AntiAliasing antiAliasing;
  bool trilinear;            // textures blend two mip levels (else the nearest level)
  float anisotropy;          // 1 (off) .. 16: texel reads along a grazing view, where the GPU has it
  float renderScale;         // 0.5..1: fraction of the drawable the 3D frame is drawn at, then
                             // scaled up bilinearly (through the edge filter where it is on)
  float drawDistance;        // metres: cameras see no further
  int maxParticles;          // per particle system
};

// The graphics quality level, 0 ("Very Low") to 5 ("Ultra"): a World service,
// QualitySettings::of(world). What each level changes, from the bottom up (levels() holds the
// numbers):
//   0 Very Low:  no shadow map; 3D at 0.6 of the window's resolution; 150 m of view.
//   1 Low:       hard shadows from one 512-texel map; 3D at 0.7.
//   2 Medium:    smooth shadow edges from two cascades of 512 texels (the far one drawn every
//                other frame); trilinear textures;
//                3D at 0.75, its edges smoothed by a post filter (run while scaling up).
//   3 High:      soft shadows from three cascades of 640 (the two far ones drawn in turns);
//                3D at 0.75.
//   4 Very High: three 1024-texel cascades; 4x anisotropic textures; 3D at full resolution
//                with 2x multisampling.
//   5 Ultra:     three 2048-texel cascades; 8x anisotropic; 4x multisampling; 1000 m of view.
// Draw distance and the particle cap grow with every level. Under llvmpipe nearly all of a
// frame is shading pixels, so the 3D's resolution is what levels 0 to 3 mostly trade for the
// looks above it; `make bench` prints where each level stands on two cores. Levels 4 and 5
// are meant for GPUs: on two software cores they run well over 33 ms a frame.
class QualitySettings {
 public:
  QualitySettings();
  explicit QualitySettings(World&) : QualitySettings() {}
  static QualitySettings& of(World& world);

  static const std::vector<QualityLevel>& levels();
  // A starting level for a GL renderer (Window::contextDescription()): 1 for software
  // rasterisers, which hold 30 frames a second there, 3 for GPUs.
  static int suggestedLevel(std::string_view glRendererDescription);
  // llvmpipe and the like. They offer anisotropic filtering, but read it so slowly (the test
  // track at level 4 on two cores: 1.76 s a frame with 4x, 88 ms without) that the renderer
  // leaves it off there.
  static bool isSoftwareRasteriser(std::string_view glRendererDescription);
  static const std::vector<std::string>& names();

  int qualityLevel() const { return level_; }
  // Out-of-range levels are clamped with a log line. With applyExpensiveChanges false the
  // anti-aliasing stays as it was until a later call applies it.
  void setQualityLevel(int level, bool applyExpensiveChanges = true);
  const QualityLevel& current() const { return current_; }
  AntiAliasing antiAliasing() const { return current_.antiAliasing; }

 private:
  int level_ = 3;
  QualityLevel current_;
};

}  // namespace platform
