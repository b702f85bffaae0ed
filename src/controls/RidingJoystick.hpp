#pragma once
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"
#include "platform/ui/Joystick.hpp"
#include "sim/MotoController.hpp"

// The riding scene's fixed on-screen stick: the platform stick coupled to the bike's front
// wheelie. Pulling it down sets the bike's wheelie copy flag (MobileController does that);
// releasing it clears the flag here.
class RidingJoystick : public platform::Joystick {
 public:
  platform::Ref<TarvoScripts::MotoController> bikeController;

  RidingJoystick() = default;
  RidingJoystick(const RidingJoystick& o) : platform::Joystick(o), bikeController(o.bikeController) {}

  void onStart() override;
  void onDisable() override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;

  // Waits 1.5 s of game time, then looks for the bike (it may be made after the stick).
  platform::Sequence FindBikeLater();

 private:
  void findBike();
  void clearWheelieCopy();
};
