#include "platform/render/QualitySettings.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace platform {

const std::vector<QualityLevel>& QualitySettings::levels() {
  // Low levels trade resolution and distance for speed on weak phones; from level 2 edges are
  // smoothed, by a cheap post filter first and by multisampling above. The post filter also
  // does the scaling up, so it costs little more than the plain scaling it replaces.
  static const std::vector<QualityLevel> kLevels = {
      {"Very Low", 0, 1, ShadowFilter::Hard, AntiAliasing::None, false, 1, 0.6f, 150.0f, 60},
      {"Low", 512, 1, ShadowFilter::Hard, AntiAliasing::None, false, 1, 0.7f, 220.0f, 120},
      {"Medium", 512, 2, ShadowFilter::Smooth, AntiAliasing::PostFilter, true, 1, 0.75f, 300.0f, 200},
      {"High", 640, 3, ShadowFilter::Soft, AntiAliasing::PostFilter, true, 1, 0.75f, 400.0f, 300},
      {"Very High", 1024, 3, ShadowFilter::Soft, AntiAliasing::Msaa2, true, 4, 1.0f, 600.0f, 400},
      {"Ultra", 2048, 3, ShadowFilter::Soft, AntiAliasing::Msaa4, true, 8, 1.0f, 1000.0f, 600},
  };
  return kLevels;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> n;
    for (const auto& l : levels()) n.push_back(l.name);
    return n;
  }();
  return kNames;
}

bool QualitySettings::isSoftwareRasteriser(std::string_view renderer) {
  for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

int QualitySettings::suggestedLevel(std::string_view renderer) { return isSoftwareRasteriser(renderer) ? 1 : 3; }

QualitySettings::QualitySettings() : current_(levels()[3]) {}

QualitySettings& QualitySettings::of(World& world) { return world.ensure<QualitySettings>(); }

void QualitySettings::setQualityLevel(int level, bool applyExpensiveChanges) {
  int last = static_cast<int>(levels().size()) - 1;
  int clamped = std::clamp(level, 0, last);
  if (clamped != level) log::warn("QualitySettings: level {} out of 0..{}, using {}", level, last, clamped);
  AntiAliasing keptAa = current_.antiAliasing;
  level_ = clamped;
  current_ = levels()[static_cast<size_t>(clamped)];
  if (!applyExpensiveChanges) current_.antiAliasing = keptAa;
}

}  // namespace platform
