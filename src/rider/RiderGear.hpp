#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoStatus;

// What the rider wears over his body (the helmet on his head, the backpack on his back): it sits
// on the seated rider's bones; while a crash has him lying as a ragdoll, on the ragdoll's bones
// of the same names; and while he is off the bike, on the bones of the rider standing on his
// own (`walker`), keeping its place on each. On the bike's root, beside MotoStatus.
class RiderGear : public platform::Component {
 public:
  struct Piece {
    platform::Ref<platform::GameObject> gear;
    platform::Ref<platform::GameObject> bone;  // the seated rider's; its name is looked up in the ragdoll
  };
  std::vector<Piece> pieces;
  // Found on this object when unset.
  platform::Ref<MotoStatus> status;
  // The rider standing on his own, shown while he is off the bike; may be unset.
  platform::Ref<platform::GameObject> walker;

  void onStart() override;
  void onDestroy() override;
  // After the frame's work has shown or hidden the walker and the ragdoll.
  void onLateUpdate() override;

  // Puts every piece on `body`'s bone of its bone's name (the ragdoll's, the walker's), or back
  // on the rider's bones with a null body (or where the body lacks that bone).
  void wearOn(platform::GameObject* body);

 private:
  // Who wears the pieces now: the ragdoll in a crash, the walker while shown, else the rider (null).
  platform::GameObject* wearer() const;

  int listener_ = 0;
  platform::Ref<platform::GameObject> wornBy_;
};

}  // namespace TarvoScripts
