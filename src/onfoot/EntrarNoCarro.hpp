#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// On the on-foot character: shows the enter button while the character stands in a vehicle's
// door zone (a trigger tagged "SpawnEntrarSairCarro", which is also the exit point) and swaps
// the on-foot character, camera and controls for the rider on the vehicle, the vehicle camera
// and the riding controls, and back. The switch only activates and deactivates objects; the
// vehicle itself is never moved or switched off.
class EntrarNoCarro : public platform::Component {
 public:
  platform::Ref<platform::GameObject> PontoEntradaSaida;
  platform::Ref<platform::GameObject> Player;
  platform::Ref<platform::GameObject> PlayerDentrodoCarro;
  platform::Ref<platform::GameObject> CameraPersonagem;
  platform::Ref<platform::GameObject> CameraRCC;
  platform::Ref<platform::GameObject> CanvasRCC;
  platform::Ref<platform::GameObject> CanvasPersonagem;
  platform::Ref<platform::GameObject> carro;
  bool ColidiuComPorta = false;
  bool start = false;
  platform::Ref<platform::GameObject> botaoEntrar;  // optional

  static constexpr const char* kDoorTag = "SpawnEntrarSairCarro";

  void EntrarnoCarro();
  void SairdoCarro();
  void ParaAnimator() {}

  void onStart() override;
  void onLateUpdate() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

 private:
  void FindVehicleReferences();
};
