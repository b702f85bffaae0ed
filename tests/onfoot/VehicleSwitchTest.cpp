/*
 * Tests the hand-over between walking and riding: entering turns the character, its camera and its
 * canvas off and the rider, vehicle camera and riding canvas on, and leaving does the reverse. One
 * component on the character handles the door zone and entering; another, on an object of its own,
 * handles leaving, so it still works while the character is inactive. Entering needs a frame with
 * the character inside the zone first, since that is what selects the vehicle. Leaving places the
 * character at the door, wherever the bike has gone. The last tests cover brake objects and banner
 * calls with and without an AdManager in the scene.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "onfoot/EntrarNoCarro.hpp"
#include "onfoot/OnFootFixture.hpp"
#include "onfoot/SairDoCarro.hpp"
#include "platform/core/Log.hpp"

namespace onfoot_test {
namespace {

// A character, a bike with its door zone (also the exit point) and rider, the two cameras and
// the two canvases.
struct Vehicles : OnFootWorld {
  GameObject& ground = makeGround();
  GameObject& bike = scene().createObject("Moto");
  GameObject& door = scene().createObject("PortaMoto", &bike);
  GameObject& rider = scene().createObject("PilotoNaMoto", &bike);
  Character c = makeCharacter(scene(), {-6, 0, 0});
  GameObject& cameraRcc = scene().createObject("CameraMoto");
  GameObject& canvasRcc = scene().createObject("CanvasMoto");
  GameObject& canvasFoot = scene().createObject("CanvasPersonagem");
  GameObject& enterButton = scene().createObject("BotaoEntrar", &canvasFoot);
  GameObject& shown = scene().createObject("Velocimetro");
  EntrarNoCarro& enter = c.root->addComponent<EntrarNoCarro>();
  SairDoCarro& leave = scene().createObject("Sair").addComponent<SairDoCarro>();

  Vehicles() {
    bike.tag = "Motos";
    bike.transform().setPosition({5, 0, 0});
    door.tag = EntrarNoCarro::kDoorTag;
    door.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;
    // The door is a child of the bike, so with the bike at x = 5 it stands at 3.8 and its zone
    // covers 3.2 to 4.4. It moves along when the bike does.
    door.transform().setLocalPosition({-1.2f, 0, 0});
    auto& zone = door.addComponent<platform::BoxCollider>();
    zone.setIsTrigger(true);
    zone.setSize({1.2f, 2, 1.2f});
    zone.setCenter({0, 1, 0});
    rider.tag = "PlayerDentrodoCarro";
    enterButton.setActive(false);
    enter.CameraPersonagem = c.cameraObject;
    enter.CameraRCC = &cameraRcc;
    enter.CanvasRCC = &canvasRcc;
    enter.CanvasPersonagem = &canvasFoot;
    enter.botaoEntrar = &enterButton;
    leave.Player = c.root;
    leave.Objetos = {&shown};
    // The log is kept in memory beyond a single test, so it is emptied before checks that look for
    // words in it.
    platform::log::memory().clear();
    frame();
  }
  // The character is placed, not walked, so nothing between the two points is touched. The frames
  // that follow let the physics step notice the zone entered or left.
  void walkTo(Vec3 p) {
    c.root->transform().setPosition(p);
    frame(2);
  }
  struct State {
    bool player, cameraFoot, canvasFoot, rider, cameraRcc, canvasRcc;
  };
  State state() const {
    // The values fill State by position, so their order must match the order of its fields.
    return {c.root->activeSelf(), c.cameraObject->activeSelf(), canvasFoot.activeSelf(),
            rider.activeSelf(), cameraRcc.activeSelf(), canvasRcc.activeSelf()};
  }
  // Together with expectRiding() this checks all six flags, so a half-finished swap fails both.
  void expectOnFoot() const {
    const State s = state();
    EXPECT_TRUE(s.player && s.cameraFoot && s.canvasFoot);
    EXPECT_FALSE(s.rider || s.cameraRcc || s.canvasRcc);
  }
  void expectRiding() const {
    const State s = state();
    EXPECT_TRUE(s.rider && s.cameraRcc && s.canvasRcc);
    EXPECT_FALSE(s.player || s.cameraFoot || s.canvasFoot);
  }
};

TEST_F(Vehicles, TheFirstFrameStartsOnFoot) {
  // The scene left the vehicle camera and riding controls on; the first pass switches them off.
  expectOnFoot();
  EXPECT_TRUE(enter.start);
  EXPECT_EQ(enter.carro.get(), &bike);
  EXPECT_EQ(enter.PontoEntradaSaida.get(), &door);
}

TEST_F(Vehicles, TheDoorZoneShowsTheEnterButton) {
  walkTo({3.8f, 0, 0});
  EXPECT_TRUE(enter.ColidiuComPorta);
  EXPECT_TRUE(enterButton.activeSelf());
  EXPECT_EQ(enter.carro.get(), &bike);
  walkTo({-6, 0, 0});
  EXPECT_FALSE(enter.ColidiuComPorta);
  EXPECT_FALSE(enterButton.activeSelf());
  // The reference to the bike found at start-up is dropped on leaving the zone, so away from a
  // door there is no vehicle to enter.
  EXPECT_EQ(enter.carro.get(), nullptr);
}

TEST_F(Vehicles, EnteringAndLeavingSwapsEverythingAndPutsTheCharacterAtTheExit) {
  struct Case {
    bool bySair;  // sair() hides the Objetos list, adsex() does not
    bool objectsShownAfter;
  };
  const Case cases[] = {{true, false}, {false, true}};
  for (const Case& k : cases) {
    shown.setActive(true);
    walkTo({3.8f, 0, 0});
    ASSERT_TRUE(enterButton.activeSelf());
    enter.EntrarnoCarro();
    frame();
    expectRiding();
    EXPECT_TRUE(platform::log::memory().contains("entrou"));
    // The bike rides off; leaving finds the exit point wherever the bike is now.
    bike.transform().setPosition({20, 0, 7});
    // Both behaviours are switched off by hand so that the later enabled() checks show that
    // leaving turned them on again.
    c.manager->setEnabled(false);
    c.move->setEnabled(false);
    if (k.bySair)
      leave.sair();
    else
      leave.adsex();
    frame();
    expectOnFoot();
    EXPECT_TRUE(platform::log::memory().contains("saiu"));
    EXPECT_EQ(shown.activeSelf(), k.objectsShownAfter);
    EXPECT_TRUE(c.manager->enabled());
    EXPECT_TRUE(c.move->enabled());
    EXPECT_EQ(c.root->transform().parent(), nullptr);
    // The exit is the door at the bike's new place: 20 - 1.2 = 18.8 along x, and 7 along z.
    EXPECT_NEAR(c.root->transform().position().x, 18.8f, 0.05f);
    EXPECT_NEAR(c.root->transform().position().z, 7.0f, 0.05f);
    // Bike and character go back to where they began, outside the zone, so the next case enters
    // the zone afresh.
    bike.transform().setPosition({5, 0, 0});
    walkTo({-6, 0, 0});
  }
  leave.entra();
  EXPECT_TRUE(shown.activeSelf());
}

TEST_F(Vehicles, BrakesAndBannersWithoutAnAdvertManager) {
  GameObject& brake = scene().createObject("Freio");
  leave.freios = {&brake};
  leave.DesativaFreio();
  EXPECT_FALSE(brake.activeSelf());
  leave.AtivarFreio();
  EXPECT_TRUE(brake.activeSelf());
  EXPECT_FALSE(leave.adManagerSt);
  // No expectation follows: with adManagerSt empty, both calls only have to return without a
  // crash.
  leave.ShowBanner();
  leave.HideBanner();
}

TEST_F(Vehicles, BannerButtonsReachTheScenesAdvertManager) {
  auto& ads = scene().createObject("AdManager").addComponent<AdManager>();
  // A second leaving component is made because the fixture's own has already run a frame without
  // an AdManager. This one has its first frame with the manager in the scene.
  auto& later = scene().createObject("Sair2").addComponent<SairDoCarro>();
  frame();
  ASSERT_EQ(later.adManagerSt.get(), &ads);
  later.HideBanner();
  ASSERT_TRUE(ads.bannerView);
  // Hiding destroys the banner but leaves bannerView set, so the test asks the view for its state.
  // Showing afterwards must provide a live view again.
  EXPECT_TRUE(ads.bannerView->isDestroyed());
  later.ShowBanner();
  ASSERT_TRUE(ads.bannerView);
  EXPECT_FALSE(ads.bannerView->isDestroyed());
}

}  // namespace
}  // namespace onfoot_test
