#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/ShowOnly.hpp"

// The bike garage: one bike shown at a time, arrows (and the keyboard's) to leaf through them,
// buy or unlock a locked one, choose it ("IdBike") and start a map. The lock list
// ("IdUnlock.Length", "IdUnlock" + i) is written whole on every unlock.
class SelectMoto : public platform::Component {
 public:
  ObjectList bike;                               // one object per bike, in garage order
  int selectedBikeIndex = 0;                     // the bike shown
  platform::Ref<platform::GameObject> buttonReward;  // shown exactly while the shown bike is locked
  std::vector<int32_t> IdUnlocked;               // per bike: 0 unlocked, any other value locked
  platform::Ref<DinheiroCarteira> dinheiroCarteira;

  void LeftArrowButton();
  void RightArrowButton();
  void SelectMotoButton();
  // Buys the shown bike for `price` money (the price is set on the button).
  void ButtonComprar(int32_t price);
  // Unlocks the shown bike and stores the whole lock list; the bike reward of an advert calls it too.
  void UnlockedMoto();
  void PlayGame();
  void CITY();
  void PISTA();
  void QuitGame();

  void onStart() override;
  void onUpdate() override;

  bool shownBikeLocked() const;

 private:
  void RefreshRewardButton();
};
