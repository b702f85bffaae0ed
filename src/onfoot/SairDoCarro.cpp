/*
 * Handlers that pass a button press on to the character or the advert manager, or switch a list of
 * objects. Empty references are skipped, so a scene may leave some unset.
 */
#include "onfoot/SairDoCarro.hpp"

#include "ads/AdManager.hpp"
#include "onfoot/EntrarNoCarro.hpp"
#include "platform/scene/Scene.hpp"

namespace {
void setAll(const std::vector<platform::Ref<platform::GameObject>>& list, bool on) {
  for (const auto& ref : list)
    if (platform::GameObject* g = ref.get()) g->setActive(on);
}
}  // namespace

// Looked up once: a manager that appears later is not picked up.
void SairDoCarro::onStart() { adManagerSt = scene().findObjectOfType<AdManager>(); }

// Resolved on each call, so Player may be reassigned while the scene runs.
EntrarNoCarro* SairDoCarro::character() const {
  platform::GameObject* p = Player.get();
  return p ? p->getComponent<EntrarNoCarro>() : nullptr;
}

void SairDoCarro::sair() {
  setAll(Objetos, false);
  if (EntrarNoCarro* c = character()) c->SairdoCarro();
}

// Unlike sair, leaves Objetos as they are.
void SairDoCarro::adsex() {
  if (EntrarNoCarro* c = character()) c->SairdoCarro();
}

void SairDoCarro::entra() { setAll(Objetos, true); }
void SairDoCarro::AtivarFreio() { setAll(freios, true); }
void SairDoCarro::DesativaFreio() { setAll(freios, false); }

void SairDoCarro::ShowBanner() {
  if (AdManager* ads = adManagerSt.get()) ads->ShowBanner();
}

void SairDoCarro::HideBanner() {
  if (AdManager* ads = adManagerSt.get()) ads->HideBanner();
}
