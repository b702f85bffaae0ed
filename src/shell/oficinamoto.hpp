#pragma once
#include <cstdint>

#include "controls/MobileController.hpp"
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

class AdManager;

// The workshop panel of the riding scene: the riding control mode (arrow buttons or stick,
// "idselectController" with its copy "IdSelect"), the rear-view mirror ("Idretros") and the
// paint (a colour picker bound to the bike's paint, see PaintBinding).
class oficinamoto : public platform::Component {
 public:
  platform::Ref<platform::GameObject> painel;  // hidden at start unless openAtStart
  // The workshop screen of its own opens on its panel; a riding scene's starts closed.
  bool openAtStart = false;
  // The button that opens the panel: hidden while the panel is open (it lies under it).
  platform::Ref<platform::GameObject> openButton;
  platform::Ref<AdManager> adManager;          // found in the scene at start
  int32_t idselectController = 0;              // 0 arrow buttons, 1 joystick
  int32_t idRetrovisor = 0;                    // 1 shown, 0 hidden
  platform::Ref<TarvoScripts::MobileController> ridingControls;  // found 0.5 s after start
  ObjectList Retrovisor;  // entry 0: the mirror
  ObjectList conreolers;  // control sets: 0 arrows, 1 stick, 2 and 3 kept hidden

  void buttonSetas();
  void buttonJoystick();
  void ativaRetrovisor();
  void desativaRetrovisor();
  void alterarCoroficina(const std::string& text);
  // Removes the banner advert (the advert manager's HideBanner).
  void HideBanner();
  // Opens and closes the panel (the workshop's own button).
  void AbrirPainel();
  void FecharPainel();

  void onStart() override;
  void onUpdate() override;

 private:
  platform::Sequence FindRidingControls();
  void show(size_t index, bool on);
};
