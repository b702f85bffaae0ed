/*
 * Checks the workshop where the player picks controls, mirror and paint, along with the easing of
 * a trunk lid. Choices travel through the store: a button or the colour picker writes them in one
 * world, and after newWorld() the riding side's components read them in the next. Tests of the
 * control and mirror choices build their scene with workshop(), while the lid and paint tests use
 * the plain shell fixture and create only what they need.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Quat.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ColorPicker.hpp"
#include "platform/ui/ColorPickerPersistence.hpp"
#include "platform/ui/SavedColors.hpp"
#include "shell/CarregarPintura.hpp"
#include "shell/PaintBinding.hpp"
#include "shell/PortaMalasFodaaum.hpp"
#include "shell/ShellFixture.hpp"
#include "shell/oficinamoto.hpp"

namespace shell_test {
namespace {

// The pointers refer to objects of the current world, so they must not be used after newWorld()
// until workshop() has run again.
struct WorkshopTest : ShellTest {
  std::vector<platform::GameObject*> sets;
  platform::GameObject* mirror = nullptr;
  platform::GameObject* panel = nullptr;
  TarvoScripts::MobileController* controls = nullptr;

  // Builds the scene and runs its first frame, so anything the workshop should read at start must
  // be in the store before this call.
  oficinamoto& workshop() {
    sets.clear();
    controls = &scene().createObject("Moto").addComponent<TarvoScripts::MobileController>();
    auto& w = scene().createObject("Oficina").addComponent<oficinamoto>();
    panel = &scene().createObject("Painel");
    w.painel = panel;
    mirror = &scene().createObject("Retrovisor");
    w.Retrovisor = {mirror};
    // Four sets, though only modes 0 and 1 are accepted; the last two show that the others stay
    // hidden.
    for (int i = 0; i < 4; ++i) {
      sets.push_back(&scene().createObject("Controles" + std::to_string(i)));
      w.conreolers.push_back(sets.back());
    }
    frames();
    return w;
  }
  // Lists the sets in creation order, so the position of the single true is the control mode.
  std::vector<bool> setsShown() const {
    std::vector<bool> v;
    for (auto* s : sets) v.push_back(s->activeSelf());
    return v;
  }
};

TEST_F(WorkshopTest, FreshStoreShowsArrowButtonsAndHidesTheMirrorAndThePanel) {
  oficinamoto& w = workshop();
  EXPECT_EQ(w.idselectController, 0);
  EXPECT_EQ(setsShown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(mirror->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(WorkshopTest, StoredChoicesShowOnTheFirstFrame) {
  // Written by their literal names, which pins the names of the stored keys as well as the
  // behaviour.
  store->setInt("idselectController", 1);
  store->setInt("Idretros", 1);
  workshop();
  EXPECT_EQ(setsShown(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(mirror->activeSelf());
}

TEST_F(WorkshopTest, AControlModeOtherThanTheTwoReadsAsArrowButtons) {
  store->setInt("idselectController", 7);
  oficinamoto& w = workshop();
  EXPECT_EQ(w.idselectController, 0);
  EXPECT_EQ(setsShown(), (std::vector<bool>{true, false, false, false}));
  // The fallback to 0 is not silent: the log gives the key and the rejected value.
  EXPECT_TRUE(logged("'idselectController' = 7"));
}

TEST_F(WorkshopTest, JoystickButtonSwitchesAtOnceAndStoresBothKeys) {
  oficinamoto& w = workshop();
  // Before the riding controls are found (0.5 s) a button only stores and updates the workshop.
  w.buttonJoystick();
  EXPECT_EQ(controls->selectController, 0);
  // The visible sets follow on the next frame, whereas the stored keys do not depend on one.
  frames();
  EXPECT_EQ(setsShown(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(state().read(keys::idselectController), 1);
  EXPECT_EQ(state().read(keys::IdSelect), 1);
  // 30 frames of 0.02 s make 0.6 s, enough to pass the 0.5 s after which the riding controls are
  // found.
  frames(30);
  ASSERT_EQ(w.ridingControls.get(), controls);
  w.buttonSetas();
  EXPECT_EQ(controls->selectController, 0);
  EXPECT_EQ(state().read(keys::idselectController), 0);
  EXPECT_EQ(state().read(keys::IdSelect), 0);
  // With the controls found, the mode reaches them inside the call, as no frame runs before the
  // check. The step from 0 to 1 also rules out a value that merely stayed put.
  w.buttonJoystick();
  EXPECT_EQ(controls->selectController, 1);
  // The next riding scene starts in joystick mode.
  newWorld();
  auto& next = scene().createObject("Moto").addComponent<TarvoScripts::MobileController>();
  frames();
  EXPECT_EQ(next.selectController, 1);
}

TEST_F(WorkshopTest, MirrorButtonsStoreAndAnyOtherValueLeavesTheMirror) {
  oficinamoto& w = workshop();
  w.ativaRetrovisor();
  frames();
  EXPECT_TRUE(mirror->activeSelf());
  EXPECT_EQ(state().read(keys::Idretros), 1);
  w.desativaRetrovisor();
  frames();
  EXPECT_FALSE(mirror->activeSelf());
  EXPECT_EQ(state().read(keys::Idretros), 0);
  // The mirror was just hidden, so it is shown by hand under an unknown id. If 7 were treated like
  // 0, the next frame would hide it again.
  w.idRetrovisor = 7;
  mirror->setActive(true);
  frames();
  EXPECT_TRUE(mirror->activeSelf());
  w.alterarCoroficina("ignored");
  EXPECT_TRUE(logged("PINTOU A MOTO"));
}

TEST_F(ShellTest, LidEasesTowardItsTargetAndTurnsBackWithoutAJump) {
  auto& lid = scene().createObject("Tampa");
  auto& button = scene().createObject("Botao").addComponent<platform::Button>();
  auto& porta = scene().createObject("PortaMalas").addComponent<PortaMalasFodaaum>();
  porta.PortaMalas = &lid;
  porta.Botao = &button.gameObject();
  porta.RotacAberto = {-100, 0, 0};
  porta.RotacFechada = {0, 0, 0};
  frames();
  const platform::Quat open = platform::Quat::euler(-100, 0, 0);
  button.press();
  EXPECT_TRUE(porta.isOpen);
  // At 60 frames a second each frame covers about a sixtieth of what is left.
  float left = platform::Quat::angle(lid.transform().localRotation(), open);
  // The first frame should take the 100 degrees left to 100 * 59/60 = 98.33, within 1.05, so a lid
  // that stands still fails. After ten frames about 84.5 degrees remain.
  for (int i = 0; i < 10; ++i) {
    world->frame(1.0f / 60);
    const float now = platform::Quat::angle(lid.transform().localRotation(), open);
    EXPECT_NEAR(now, left * (1 - 1.0f / 60), left * 0.01f + 0.05f);
    // Each frame is measured from the angle really reached, so small errors do not add up over the
    // loop.
    left = now;
  }
  // Twice quickly: back toward closed from where it is.
  button.press();
  // Three presses with no frame between them go closed, open, closed, so the lid ends up heading
  // for closed from about 15.5 degrees.
  button.press();
  button.press();
  EXPECT_FALSE(porta.isOpen);
  const platform::Quat before = lid.transform().localRotation();
  world->frame(1.0f / 60);
  // One eased frame from there covers about 15.5 / 60 = 0.26 degrees, while a snap to either end
  // would be far over the limit.
  EXPECT_LT(platform::Quat::angle(before, lid.transform().localRotation()), 1.0f);
  EXPECT_LT(platform::Quat::angle(lid.transform().localRotation(), platform::Quat::identity()),
            platform::Quat::angle(before, platform::Quat::identity()));
  // Ten seconds later it has arrived.
  for (int i = 0; i < 600; ++i) world->frame(1.0f / 60);
  EXPECT_LT(platform::Quat::angle(lid.transform().localRotation(), platform::Quat::identity()), 0.1f);
}

TEST_F(ShellTest, PaintFollowsThePickerLiveAndTheRidingSceneShowsIt) {
  auto material = platform::Material::make({0.1f, 0.36f, 0.78f});
  auto& pickerObject = scene().createObject("Pintura");
  auto& picker = platform::ColorPicker::addTo(pickerObject);
  auto& persist = pickerObject.addComponent<platform::ColorPickerPersistence>();
  // Forms the end of the store key, so the loader in the riding scene must carry the same name to
  // find the paint.
  persist.saveName = "PinturaMoto";
  auto& binding = scene().createObject("Tinta").addComponent<PaintBinding>();
  binding.picker = &picker;
  binding.material = material;
  // Makes the picker start from the material's colour rather than the other way round.
  binding.setColorFromMaterial = true;
  frames();
  EXPECT_EQ(picker.color(), material->color);
  picker.setColor({1, 0, 0, 1});
  // No frame lies between the picker's change and this check: the material follows within
  // setColor().
  EXPECT_EQ(material->color, (platform::Color{1, 0, 0, 1}));
  pickerObject.setActive(false);  // the panel closes: saved
  // Two hex digits per channel in the order red, green, blue, alpha, so {1, 0, 0, 1} becomes FF,
  // 00, 00, FF.
  EXPECT_EQ(state().readString("FCP_sc_PinturaMoto", ""), "#FF0000FF");

  // The next riding scene: its bikes take the saved paint at once.
  newWorld();
  auto street = platform::Material::make({0.1f, 0.36f, 0.78f});
  // A different starting colour from the first, so the match below can only come from the saved
  // paint being applied to both.
  auto cruiser = platform::Material::make({0.2f, 0.2f, 0.2f});
  auto& loader = scene().createObject("CarregarPintura").addComponent<CarregarPintura>();
  loader.saveName = "PinturaMoto";
  loader.materials = {street, cruiser};
  frames();
  EXPECT_EQ(street->color, (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(cruiser->color, (platform::Color{1, 0, 0, 1}));
}

TEST_F(ShellTest, PaintLoaderKeepsTheBikesColourWithoutAValidSavedOne) {
  // Covers a missing key, a word that is no colour and a hex code that is too short. The cast is
  // needed because a bare nullptr beside string literals gives the list no common type.
  for (const char* stored : {static_cast<const char*>(nullptr), "vermelho", "#12"}) {
    newWorld();
    // newWorld() keeps the store, so without this the previous round's text would still be there.
    store->deleteAll();
    if (stored) store->setString("FCP_sc_PinturaMoto", stored);
    auto m = platform::Material::make({0.1f, 0.36f, 0.78f});
    auto& loader = scene().createObject("CarregarPintura").addComponent<CarregarPintura>();
    loader.saveName = "PinturaMoto";
    loader.materials = {m};
    frames();
    EXPECT_EQ(m->color, (platform::Color{0.1f, 0.36f, 0.78f})) << (stored ? stored : "absent");
  }
}

// Both sides define these texts separately. Were they to drift apart, the key registry would no
// longer describe what the picker stores.
TEST(SavedColourKeys, RegistryAndPickerAgree) {
  EXPECT_STREQ(keys::kColourPrefix, platform::ColorPickerPersistence::kStorePrefix);
  EXPECT_STREQ(keys::kColourFile, platform::SavedColors::kFileName);
}

}  // namespace
}  // namespace shell_test
