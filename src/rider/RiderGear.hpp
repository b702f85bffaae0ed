#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoStatus;

// What the rider wears over his body (the helmet on his head, the backpack on his back): it sits
// on the seated rider's bones and, while a crash has him lying as a ragdoll, on the ragdoll's
// bones of the same names, keeping its place on each. On the bike's root, beside MotoStatus.
class RiderGear : public platform::Component {
 public:
  struct Piece {
    platform::Ref<platform::GameObject> gear;
    platform::Ref<platform::GameObject> bone;  // the seated rider's; its name is looked up in the ragdoll
  };
  std::vector<Piece> pieces;
  // Found on this object when unset.
  platform::Ref<MotoStatus> status;

  void onStart() override;
  void onDestroy() override;

  // Puts every piece on `ragdoll`'s bone of its bone's name, or back on the rider's bones with
  // a null ragdoll (or where the ragdoll lacks that bone).
  void wearOn(platform::GameObject* ragdoll);

 private:
  int listener_ = 0;
};

}  // namespace TarvoScripts
