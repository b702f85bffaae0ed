#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class AdManager;
class EntrarNoCarro;

// The riding scene's leave-the-vehicle buttons: bring the character back out at the exit point
// (with or without hiding a list of objects), show a list again, switch the brake objects, and
// show or hide the advertising banner when the scene has an advert manager.
class SairDoCarro : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Player;  // the on-foot character
  std::vector<platform::Ref<platform::GameObject>> Objetos;
  std::vector<platform::Ref<platform::GameObject>> freios;

  void sair();
  void adsex();
  void entra();
  void AtivarFreio();
  void DesativaFreio();
  void ShowBanner();
  void HideBanner();

  // The scene's advert manager, found at start; none in scenes without adverts.
  platform::Ref<AdManager> adManagerSt;

  void onStart() override;

 private:
  EntrarNoCarro* character() const;
};
