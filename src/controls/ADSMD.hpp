#pragma once
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class AdManager;

// The control-mode panel's buttons: two store the player's control choice ("idcontros": 0 the
// stick, 1 the arrows), one shows the scene's interstitial advert.
class ADSMD : public platform::Component {
 public:
  platform::Ref<platform::GameObject> ativaoudesativacontrolers;  // not used
  int32_t idcontros = 0;                                           // loaded at first enable
  platform::Ref<AdManager> adManagerSt;                            // found at first enable

  void onStart() override;

  void joyti();
  void setas();
  // Shows the manager's interstitial without asking whether it has loaded (the advertising
  // SDK ignores a show for one that has not).
  void ativaADS();
};
