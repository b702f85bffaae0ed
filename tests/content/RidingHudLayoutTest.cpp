// The riding scenes' HUD as a player sees it, riding with a stunt hint shown and just back on
// the bike after a crash: on the phones and windows the game runs on, nothing the HUD shows lies
// on top of anything else, runs off the screen, or under the advert banner of a scene that shows
// one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdManager.hpp"
#include "content/CenaCity.hpp"
#include "content/CenaPista.hpp"
#include "content/Garagem.hpp"
#include "content/OficinaScene.hpp"
#include "content/PistaTeste.hpp"
#include "content/ShellScenes.hpp"
#include "content/Vestiario.hpp"
#include "controls/ButtonRelay.hpp"
#include "controls/MobileController.hpp"
#include "controls/RidingHud.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/ads/OfflineAdProvider.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "shell/SelectMoto.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::Rect;

// Sharing more than rounding's half pixel.
bool overlap(const Rect& a, const Rect& b) {
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

std::string describe(const Rect& r) {
  return testing::PrintToString(r.x) + "," + testing::PrintToString(r.y) + " " + testing::PrintToString(r.width) + "x" +
         testing::PrintToString(r.height);
}

bool inside(const GameObject& child, const GameObject& parent) {
  for (const platform::Transform* t = child.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &parent) return true;
  return false;
}

// What shows on screen as one thing: an image (a button, a panel) or a text on no image.
std::vector<platform::Graphic*> shownElements(platform::World& world) {
  std::vector<platform::Graphic*> out;
  for (platform::Graphic* g : platform::Canvas::graphicsInDrawOrder(world)) {
    if (!g->gameObject().activeInHierarchy()) continue;
    if (dynamic_cast<platform::Text*>(g)) {
      if (static_cast<platform::Text*>(g)->text.empty()) continue;
      bool onImage = false;
      for (const platform::Transform* t = g->transform().parent(); t && !onImage; t = t->parent())
        onImage = t->gameObject().getComponent<platform::Image>() != nullptr;
      if (onImage) continue;
    }
    out.push_back(g);
  }
  return out;
}

bool contains(const Rect& outer, const Rect& r) {
  return outer.x <= r.x && outer.y <= r.y && r.x + r.width <= outer.x + outer.width && r.y + r.height <= outer.y + outer.height;
}

// Whether `r`, the rect of `other`, lies wholly inside `g`'s element or a panel holding it that
// does not hold `other` too: two buttons of one panel still may not overlap.
bool heldInside(const Rect& r, const GameObject& other, const GameObject& g) {
  for (const platform::Transform* t = &g.transform(); t; t = t->parent()) {
    if (inside(other, t->gameObject())) return false;
    if (auto* img = t->gameObject().getComponent<platform::Image>(); img && contains(img->rectTransform()->rect(), r))
      return true;
  }
  return false;
}

// Parts of one drawn picture (a padlock's shackle and body): images that take no touches, side
// by side under one element.
bool onePicture(const platform::Graphic& a, const platform::Graphic& b) {
  return !a.raycastTarget && !b.raycastTarget && a.transform().parent() == b.transform().parent() &&
         dynamic_cast<const platform::Image*>(&a) && dynamic_cast<const platform::Image*>(&b);
}

// Every element shown lies on the screen, off the test banner (shown when `adverts`) and off
// every other element but its own parts. With `covers`, an element may lie wholly inside
// another (a backdrop, or a panel laid over what it replaces).
void expectClearLayout(platform::World& world, const platform::Screen& s, bool adverts, bool covers = false) {
  std::vector<Rect> banners;
  if (auto* provider = platform::ads::AdService::of(world).providerAs<platform::ads::OfflineAdProvider>())
    for (const auto* b : provider->bannersOnScreen()) banners.push_back(provider->bannerRect(*b));
  EXPECT_EQ(banners.empty(), !adverts);
  const std::vector<platform::Graphic*> shown = shownElements(world);
  EXPECT_GE(shown.size(), 2u);
  for (size_t i = 0; i < shown.size(); ++i) {
    const GameObject& a = shown[i]->gameObject();
    const Rect ra = shown[i]->rectTransform()->rect();
    EXPECT_TRUE(ra.x >= 0 && ra.y >= 0 && ra.x + ra.width <= s.width + 0.5f && ra.y + ra.height <= s.height + 0.5f)
        << a.name << " " << describe(ra) << " leaves the screen";
    for (const Rect& banner : banners)
      EXPECT_FALSE(overlap(ra, banner)) << a.name << " " << describe(ra) << " runs under the banner " << describe(banner);
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const GameObject& b = shown[j]->gameObject();
      if (inside(a, b) || inside(b, a)) continue;
      const Rect rb = shown[j]->rectTransform()->rect();
      if (covers && (heldInside(ra, a, b) || heldInside(rb, b, a))) continue;
      if (onePicture(*shown[i], *shown[j])) continue;
      EXPECT_FALSE(overlap(ra, rb)) << a.name << " " << describe(ra) << " overlaps " << b.name << " " << describe(rb);
    }
  }
}

// Every button shown is a fingertip's size at least, 9.5 mm each way on the screen.
void expectFingerSized(platform::World& world, const platform::Screen& s) {
  const float least = 9.5f / 25.4f * s.dpi - 0.5f;
  int buttons = 0;
  for (platform::Graphic* g : shownElements(world)) {
    if (!g->gameObject().getComponent<platform::Button>()) continue;
    ++buttons;
    const Rect r = g->rectTransform()->rect();
    EXPECT_TRUE(r.width >= least && r.height >= least)
        << g->gameObject().name << " " << describe(r) << " is under 9.5 mm (" << least << " pixels)";
  }
  EXPECT_GE(buttons, 1);
}

// Whether a button that holds the front wheelie is shown (the HUD's own, or a copy of it).
bool wheelieShown(platform::World& world) {
  auto* controller = world.scene().findObjectOfType<TarvoScripts::MobileController>();
  if (!controller || !controller->wheelie) return false;
  for (platform::Graphic* g : shownElements(world)) {
    const GameObject& o = g->gameObject();
    if (o.getComponent<TarvoScripts::MobileButtonHandler>() == controller->wheelie.get()) return true;
    if (auto* copy = o.getComponent<ButtonRelay>(); copy && copy->target.get() == controller->wheelie.get()) return true;
  }
  return false;
}

struct Scene {
  const char* name;
  std::function<void(platform::Scene&)> build;
};

// Every riding scene shows the advert banner while riding.
TEST(RidingHudLayout, NothingOverlapsLeavesTheScreenOrRunsUnderTheBanner) {
  const Scene scenes[] = {{"PistaTeste", [](platform::Scene& s) { content::buildPistaTeste(s, ""); }},
                          {"PistaTeste street.json", [](platform::Scene& s) { content::buildPistaTeste(s, "street.json"); }},
                          {"CenaCITY", [](platform::Scene& s) { content::buildCenaCity(s); }},
                          {"CenaPISTA", [](platform::Scene& s) { content::buildCenaPista(s); }}};
  // 16:9 windows and phones of 20:9, 18:9 and 16:9, at desktop and phone densities.
  const platform::Screen screens[] = {{1280, 720, 96},   {1280, 720, 320},  {2400, 1080, 96},
                                      {2400, 1080, 400}, {1600, 720, 96},   {1600, 720, 320},
                                      {1920, 1080, 96},  {3200, 1440, 560}};
  for (const Scene& sc : scenes) {
    for (const platform::Screen& screen : screens) {
      for (int steering : {0, 1}) {
        SCOPED_TRACE(testing::Message() << sc.name << " " << screen.width << "x" << screen.height << " @" << screen.dpi
                                        << (steering ? " stick" : " buttons"));
        platform::Screen s = screen;
        testing_support::TestWorld w;
        w.world().provide(&s);
        sc.build(w.scene());
        // Long enough for the test banner to load.
        const bool adverts = w.scene().findObjectOfType<AdManager>() != nullptr;
        EXPECT_TRUE(adverts);
        w.stepSeconds(1.7f);
        // Riding: the stunt panel shown, the bike's own step off so it keeps it.
        auto* moto = w.scene().findObjectOfType<TarvoScripts::MotoController>();
        ASSERT_NE(moto, nullptr);
        moto->setEnabled(false);
        GameObject* hud = w.scene().find("HUD Pilotagem");
        ASSERT_NE(hud, nullptr);
        hud->transform().find("Manobras")->gameObject().setActive(true);
        // Back on the bike after a crash: the banner asking for a tap.
        if (platform::Transform* back = hud->transform().find("De volta")) back->gameObject().setActive(true);
        hud->transform().find("Joystick")->gameObject().setActive(steering == 1);
        hud->transform().find("Direção")->gameObject().setActive(steering == 0);

        // Each stunt tab chosen in turn: its hint and buttons lie clear of the rest, and the
        // tabs that tell of the front wheelie or a flip show a button that does it.
        for (const char* tab : {"Empinar", "Traseira", "No ar", "Ocultar", "Botões"}) {
          SCOPED_TRACE(tab);
          platform::Transform* t = hud->transform().find(std::string("Manobras/Abas/Aba ") + tab);
          ASSERT_NE(t, nullptr);
          t->gameObject().getComponent<platform::Button>()->press();
          expectClearLayout(w.world(), s, adverts);
          expectFingerSized(w.world(), s);
          const bool wheelie = std::string(tab) != "Traseira" && std::string(tab) != "Ocultar";
          EXPECT_EQ(wheelieShown(w.world()), wheelie);
        }
        // The lap panel's lines sit centred under one another.
        if (platform::Transform* times = hud->transform().find("Tempos")) {
          for (platform::Text* t : times->gameObject().getComponentsInChildren<platform::Text>(true)) {
            EXPECT_EQ(t->alignment, platform::TextAlign::MiddleCenter) << t->transform().parent()->gameObject().name;
          }
        }
        w.world().withdraw(&s);
      }
    }
  }
}

// The screens below the menu, where the banner shows from the start.
TEST(ShellScreenLayout, NothingOverlapsLeavesTheScreenOrRunsUnderTheBanner) {
  const Scene scenes[] = {{"garagem", content::buildGaragem},     {"capacetes", content::buildCapacetes},
                          {"mochilas", content::buildMochilas},   {"skins", content::buildSkins},
                          {"oficina", content::buildOficina},     {"mapas", content::buildMapasScene}};
  const platform::Screen screens[] = {{1280, 720, 96}, {2400, 1080, 400}, {1600, 720, 320}, {1920, 1080, 96},
                                      {1280, 720, 320}};
  for (const Scene& sc : scenes) {
    for (const platform::Screen& screen : screens) {
      SCOPED_TRACE(testing::Message() << sc.name << " " << screen.width << "x" << screen.height << " @" << screen.dpi);
      platform::Screen s = screen;
      testing_support::TestWorld w;
      w.world().provide(&s);
      sc.build(w.scene());
      const bool adverts = w.scene().findObjectOfType<AdManager>() != nullptr;
      w.stepSeconds(adverts ? 1.7f : 0.1f);
      expectClearLayout(w.world(), s, adverts, true);
      expectFingerSized(w.world(), s);
      // The garage's next bike is locked: its offer (price, buy, unlock) shows instead.
      if (auto* garage = w.scene().findObjectOfType<SelectMoto>()) {
        SCOPED_TRACE("next bike");
        garage->RightArrowButton();
        w.step();
        expectClearLayout(w.world(), s, adverts, true);
      }
      w.world().withdraw(&s);
    }
  }
}

}  // namespace
