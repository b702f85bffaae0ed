#pragma once
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "shell/ShowOnly.hpp"

class AdManager;

// The skin shop: each skin is bought once with money ("skin" + i = "active") and its lock
// object hides. Short of money, the shop offers an advert instead and notes which skin was
// wanted ("skinID", "recompensa").
class SelectSkin : public platform::Component {
 public:
  ObjectList skins;                          // per skin, its lock: shown while not bought
  platform::Ref<AdManager> adManager;        // found in the scene at start
  platform::Ref<platform::GameObject> buttoAds;  // the watch-an-advert offer
  std::vector<float> custodointem;           // price of each skin in money (whole numbers)
  platform::Ref<platform::AudioSource> comprei;  // purchase sound

  // Tries to buy skin `id` (set on each skin's buy button).
  void saveSkin(int id);
  // Shows each lock object by the stored purchase states.
  void Atualizar();
  // Marks every skin as not bought; the locks show again at the next refresh.
  void DeletarSaveSkin();

  bool bought(int id) const;

  void onStart() override;
};
