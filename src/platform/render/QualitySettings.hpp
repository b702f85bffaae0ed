#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

enum class AntiAliasing { None, PostFilter, Msaa2, Msaa4 };

// One entry of the quality list.
struct QualityLevel {
  std::string name;
  int shadowResolution;      // shadow-map texels per side; 0: no shadows at all
  bool softShadows;          // false: soft shadows are drawn hard
  AntiAliasing antiAliasing;
  float renderScale;         // 0.5..1: fraction of the drawable the 3D frame is drawn at
  float drawDistance;        // metres: cameras see no further
  int maxParticles;          // per particle system
};

// The graphics quality level, 0 ("Very Low") to 5 ("Ultra"): a World service,
// QualitySettings::of(world). From level 3 edges are smoothed (a post filter, then MSAA).
class QualitySettings {
 public:
  QualitySettings();
  explicit QualitySettings(World&) : QualitySettings() {}
  static QualitySettings& of(World& world);

  static const std::vector<QualityLevel>& levels();
  // A starting level for a GL renderer (Window::contextDescription()): 1 for software
  // rasterisers, which hold 30 frames a second there, 3 for GPUs.
  static int suggestedLevel(std::string_view glRendererDescription);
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
