#pragma once
#include "ads/AdManager.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

// Covers a screen with an overlay for just under a second when it opens (and again within
// 0.99 s of anything showing it later).
class teladedelay : public platform::Component {
 public:
  platform::Ref<platform::GameObject> teladelay;
  platform::Ref<platform::GameObject> mapasativa;
  // The scene's advert manager, found at start (none in a scene without adverts).
  platform::Ref<AdManager> adManager;
  int idAds = 0;

  void onStart() override;
  void onUpdate() override;

 private:
  platform::Sequence HideOverlayLoop();
};
