#pragma once
#include <vector>

#include "content/Catalog.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace content {

// Where the rider's body is, in its parent's frame (metres): the hips, the hands and the feet.
// The figure is posed between them: torso up from the hips leaning by `leanDegrees` (forward
// is +Z), arms to the hands, legs to the feet.
struct RiderPose {
  platform::Vec3 hips;
  float leanDegrees = 0;
  platform::Vec3 hands[2];  // left, right
  platform::Vec3 feet[2];
};
// Seated on a bike: hips on the seat, hands on the grips, feet on the pegs.
RiderPose seatedPose(const struct BikeTuning& tuning);
// Standing on the ground (y = 0) at the origin, facing +Z, arms down.
RiderPose standingPose();

struct FigureParts {
  platform::GameObject* root = nullptr;  // "Piloto"
  platform::GameObject* head = nullptr;  // "Cabeca": helmets hang here
  platform::GameObject* back = nullptr;  // "Costas": backpacks hang here
  std::vector<platform::GameObject*> helmets;    // one per catalogue helmet, all shown
  std::vector<platform::GameObject*> backpacks;  // one per catalogue backpack, all shown
  platform::MaterialPtr jacket, pants, boots, gloves;
};

// A low-poly rider of the skin's colours under `parent`, wearing every helmet and backpack of
// the catalogue at once: a loader or a screen shows one of each.
FigureParts buildRiderFigure(platform::Scene& scene, platform::GameObject& parent, const RiderPose& pose,
                      const RiderSkin& skin);
// Recolours a built rider in another skin.
void dressFigure(FigureParts& rider, const RiderSkin& skin);

}  // namespace content
