#pragma once
#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/animation/Rig.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace TarvoScripts {

class MotoController;
class MotoStatus;

// On the animated rider below the bike's root. Each frame it feeds the rider's animator with
// the bike's forward speed and airborne state, hides the rider while he is off the bike or
// thrown off, blends the left foot between the ground and the peg as the clips change, and on
// a keyboard lets him get off and on the standing bike (Return) or end a crash at once (R).
class MotoAnimController : public platform::Component {
 public:
  platform::Ref<MotoController> motoController;
  platform::Ref<platform::Animator> animator;
  std::string currentClip;
  std::string previousClip;
  // Bike velocity along its own forward axis, m/s, negative rolling backwards.
  float speed = 0;
  bool isAirborne = false;
  // Hip target; its parent carries the rig of all the rider's constraints.
  platform::Ref<platform::GameObject> hipIK;
  platform::Ref<platform::GameObject> chestIK;
  // Two-bone constraint that puts the left foot on the peg.
  platform::Ref<platform::GameObject> leftFootIK;
  // Two-bone constraint that puts the left foot on the ground while the bike stands.
  platform::Ref<platform::GameObject> leftFootIdleIK;
  platform::Ref<platform::GameObject> headIK;
  platform::Ref<MotoStatus> motoStatus;
  platform::Ref<platform::Rig> rig;
  // The rider's model on the bike.
  platform::Ref<platform::GameObject> characterGeometry;
  // The rider standing on his own, shown while he is off the bike; may be empty.
  platform::Ref<platform::GameObject> externalCharacter;
  // Seconds before another mount or dismount is taken, 0..1.5.
  float mountCooldown = 0;

  MotoAnimController() = default;
  MotoAnimController(const MotoAnimController&) = default;

  void onStart() override;
  void onUpdate() override;

  // Getting off or on, as the Return key and the leave-the-bike button ask: taken only while
  // the bike stands or rolls backwards, and not within 1.5 s of the last one.
  void ToggleMount();

  platform::Sequence BlendFootToPeg(int offset);
  platform::Sequence BlendIdleFoot(int offset);
  platform::Sequence MountDismountBlend(int offset);

  // The weight the three blends give at progress t: offset 0 rises 0 to 1, offset 1 falls.
  static float blendWeight(int offset, float t);

 private:
  float forwardSpeed() const;
  void watchClips();
};

}  // namespace TarvoScripts
