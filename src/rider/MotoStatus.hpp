#pragma once
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"
#include "platform/ui/Signal.hpp"

namespace platform {
struct Collision;
}
class AdManager;

namespace TarvoScripts {

class MotoController;

// The rider's status on the bike's root, beside MotoController: on the bike or not, thrown off
// or not. A hard contact of the chassis throws the rider off: the animated rider gives way to
// a ragdoll copy, the simulation stops while the bike tumbles on crash colliders, and 3.8 s
// later the rider is back on the bike where it lies. Getting off parks the bike on its stand
// (handlebar at lock, 5 degrees of roll, frozen); getting on stands it up again.
class MotoStatus : public platform::Component {
 public:
  // Written by the rider's keyboard toggle, the leave-the-bike button or any code; followed in
  // this component's next frame.
  bool onBike = true;
  // A crash has thrown the rider off; cleared by ResetAfterCrash (or the rider's R key).
  bool dislodged = false;
  // Contact speed above which a contact of the chassis is a crash, m/s (0..50).
  float impactThreshold = 0;
  // kg: loose bodies lighter than this (cones, bins, barriers) are knocked aside, not crashed
  // into, however fast the bike meets them.
  float knockAsideMass = 25.0f;
  // The ragdoll rider, kept inactive; without it no crash is ever detected.
  platform::Ref<platform::GameObject> ragdollTemplate;
  // The copy made at the current crash; destroyed when the crash is cleared.
  platform::Ref<platform::GameObject> instantiatedRagdoll;
  // Called with the ragdoll once it is made at a crash, and with null just before it is
  // destroyed (what hangs on it then must move off, or goes with it).
  platform::Signal<platform::GameObject*> ragdollChanged;
  bool prevOnBike = false;
  bool prevDislodged = false;
  // Colliders of the bike that carry it while it lies crashed; may be empty.
  platform::Ref<platform::GameObject> inactiveColliders;
  platform::Ref<MotoController> motoController;
  platform::Ref<platform::RigidBody> bikeBody;
  // Shown 3.8 s after a crash.
  platform::Ref<platform::GameObject> paymotos;
  // Asked for an advert at the end of each crash; found in the scene at first enable.
  platform::Ref<AdManager> adManager;

  MotoStatus() = default;
  MotoStatus(const MotoStatus&) = default;

  void onStart() override;
  void onUpdate() override;
  void onContactEnter(const platform::Collision& collision) override;

  // instruction 1: right the bike and give it back to the simulation; 0: park it.
  platform::Sequence MountOrPark(int instruction);
  platform::Sequence ResetAfterCrash();
  platform::Sequence SetControllerEnabledLater(bool toggle);

 private:
  void crashed();
  void crashCleared();
  void setWheelCollidersEnabled(bool on);
};

}  // namespace TarvoScripts
