/*
 * Tests moving between screens: the map carousel, scene switches by index or name, background
 * loading, and what the back key does. Helpers register a build list of small scenes and set up a
 * map screen, and the tests then press keys or call the components' methods and run frames so that
 * requests take effect. A scene change destroys the components of the old scene, so tests that go
 * on afterwards create new ones in the current scene. For the back key, open panels come first,
 * and only then does the screen quit or return to the one before.
 */
#include <string>
#include <vector>

#include "platform/app/LaunchOptions.hpp"
#include "shell/BackKeyPanel.hpp"
#include "shell/FecharJogo.hpp"
#include "shell/MenuTools.hpp"
#include "shell/SelectMAPAS.hpp"
#include "shell/TrocarCena.hpp"
#include "shell/VoltarCena.hpp"
#include "shell/ShellFixture.hpp"

using platform::GameObject;
using shell_test::ShellTest;

namespace {

// A build list of named empty scenes, each holding one object named after it.
void addScenes(platform::World& world, std::vector<std::string> names) {
  // The name is captured by copy because the builder runs when the scene is loaded, long after
  // this list is gone. The position in the list is also the scene's index.
  for (const std::string& n : names)
    world.scenes().add(n, [n](platform::Scene& s) { s.createObject("in " + n); });
}

// Plain pointers into the scene that was passed to makeMapScreen(), not to be used once that scene
// has been replaced.
struct MapScreen {
  SelectMAPAS* select = nullptr;
  std::vector<GameObject*> maps;
};

// Runs no frames itself, so the map list is complete before the component first runs. Callers must
// run frames before they check what is shown.
MapScreen makeMapScreen(platform::Scene& scene, int count) {
  MapScreen m;
  m.select = &scene.createObject("Mapas").addComponent<SelectMAPAS>();
  for (int i = 0; i < count; ++i) {
    GameObject& g = scene.createObject("Mapa " + std::to_string(i));
    // Both lists are filled in the same order, so an index from shown() can be compared directly
    // with selectedMAPASIndex.
    m.select->MAPAS.emplace_back(&g);
    m.maps.push_back(&g);
  }
  return m;
}

int shown(const MapScreen& m) {
  int index = -1, count = 0;
  for (size_t i = 0; i < m.maps.size(); ++i)
    if (m.maps[i]->activeSelf()) {
      index = static_cast<int>(i);
      ++count;
    }
  // Unless exactly one map is active, the result is a number no index can equal and which still
  // tells the count: -100 for none, -102 for two.
  return count == 1 ? index : -100 - count;
}

}  // namespace

TEST_F(ShellTest, MapCarouselStepsByKeysAndButtonsAndStopsAtBothEnds) {
  MapScreen m = makeMapScreen(scene(), 3);
  frames();
  EXPECT_EQ(shown(m), 0);
  // The key is released for some frames between presses, so that these count as three separate
  // presses and not as one held key.
  for (int i = 0; i < 3; ++i) {
    input->injectKey("Right", true);
    frames();
    input->injectKey("Right", false);
    frames();
  }
  EXPECT_EQ(m.select->selectedMAPASIndex, 2) << "two moves reach the last map and a third does nothing";
  EXPECT_EQ(shown(m), 2);
  // Three steps back from index 2: two reach the first map and the third must do nothing.
  m.select->LeftArrowVoltar();
  m.select->LeftArrowVoltar();
  m.select->LeftArrowVoltar();
  EXPECT_EQ(m.select->selectedMAPASIndex, 0);
  EXPECT_EQ(shown(m), 0);
  m.select->RightArrowProximo();
  EXPECT_EQ(shown(m), 1);
}

TEST_F(ShellTest, MapScreenOpensOnTheStoredMapAgain) {
  MapScreen m = makeMapScreen(scene(), 3);
  frames();
  m.select->RightArrowProximo();
  // Stepping only changes the index in memory; this call stores the 1 that the screen has to open
  // on after the restart.
  m.select->SelectIdMAPAS();
  restart();
  MapScreen again = makeMapScreen(scene(), 3);
  frames(2);
  EXPECT_EQ(again.select->selectedMAPASIndex, 1);
  EXPECT_EQ(shown(again), 1);
}

TEST_F(ShellTest, StoredMapOutsideTheListShowsTheFirstMapWithAWarning) {
  // With two maps the valid indices are 0 and 1, so 2 is the first one past the end.
  for (int stored : {-1, 2, 99}) {
    state().write(keys::IdMAPAS, stored);
    newWorld();
    // Keeps a warning from the previous value from satisfying the check for this one.
    platform::log::memory().clear();
    MapScreen m = makeMapScreen(scene(), 2);
    frames(2);
    EXPECT_EQ(m.select->selectedMAPASIndex, 0) << stored;
    EXPECT_EQ(shown(m), 0) << stored;
    EXPECT_TRUE(logged("IdMAPAS")) << stored;
  }
}

TEST_F(ShellTest, SceneSwitchesLoadByIndexAndByName) {
  addScenes(*world, {"Loading", "Menu", "CenaCITY", "CenaPISTA", "mapas"});
  // Index 4 is "mapas", the last in the list. It is loaded before the map screen is created, as
  // the load replaces the current scene.
  world->scenes().loadNow(4);
  MapScreen m = makeMapScreen(scene(), 2);
  frames();
  m.select->PlayGame();
  frames();
  // PlayGame() arrives at the scene added third, index 2.
  EXPECT_EQ(world->scenes().activeName(), "CenaCITY");

  // The map screen went away with its scene, so the switch by name needs a component in the new
  // one.
  auto& switcher = scene().createObject("Botao").addComponent<TrocarCena>();
  switcher.NomeDaCena = "CenaPISTA";
  frames();
  switcher.SwitchScene();
  frames();
  EXPECT_EQ(world->scenes().activeName(), "CenaPISTA");
  EXPECT_NE(scene().find("in CenaPISTA"), nullptr);

  auto& tools = scene().createObject("MenuTools").addComponent<MenuTools>();
  frames();
  tools.LoadLevel("Menu");
  frames();
  EXPECT_EQ(world->scenes().activeName(), "Menu");

  platform::log::memory().clear();
  auto& tools2 = scene().createObject("MenuTools").addComponent<MenuTools>();
  frames();
  tools2.LoadLevel("NaoExiste");
  frames();
  EXPECT_EQ(world->scenes().activeName(), "Menu") << "an unknown name keeps the current scene";
  EXPECT_TRUE(logged("NaoExiste"));
}

TEST_F(ShellTest, AsynchronousLoadLetsTheCurrentSceneRunOn) {
  addScenes(*world, {"Menu", "mapas"});
  world->scenes().loadNow(0);
  auto& tools = scene().createObject("MenuTools").addComponent<MenuTools>();
  frames();
  tools.LoadLevelAsync("mapas");
  // Fatal on failure, because the lines below dereference the pending load.
  ASSERT_TRUE(tools.pendingLoad());
  frames();
  EXPECT_EQ(world->scenes().activeName(), "Menu") << "the menu keeps running while the next scene loads";
  EXPECT_LT(tools.pendingLoad()->progress, 1.0f);
  // The load is held in a local because tools belongs to the "Menu" scene and is gone once "mapas"
  // takes over.
  auto load = tools.pendingLoad();
  frames(5);
  EXPECT_EQ(world->scenes().activeName(), "mapas");
  EXPECT_TRUE(load->isDone);
}

TEST_F(ShellTest, ShowHideAndToggleFollowTheObjectsOwnFlag) {
  auto& tools = scene().createObject("MenuTools").addComponent<MenuTools>();
  GameObject& panel = scene().createObject("Painel");
  GameObject& child = scene().createObject("Filho", &panel);
  frames();
  tools.ToggleObject(&panel);
  tools.ToggleObject(&panel);
  EXPECT_TRUE(panel.activeSelf()) << "toggling a shown object twice leaves it shown";
  tools.SetFalse(&panel);
  // The child's own flag is still true although the hidden parent keeps it from showing. Toggling
  // must therefore turn it off; going by visibility would have set it to true instead.
  tools.ToggleObject(&child);
  EXPECT_FALSE(child.activeSelf()) << "a child under a hidden parent is toggled by its own flag";
  tools.SetTrue(&panel);
  EXPECT_TRUE(panel.activeSelf());
  // Null is accepted by all three calls, and the test passes as long as they return.
  tools.SetTrue(nullptr);
  tools.SetFalse(nullptr);
  tools.ToggleObject(nullptr);
}

TEST_F(ShellTest, BackKeyQuitsFromTheMenuAfterItsLogLine) {
  struct Case {
    const char* what;
    bool key;
    const char* pad;
  };
  for (const Case& c : {Case{"Escape", true, nullptr}, Case{"gamepad B", false, "b"}}) {
    newWorld();
    scene().createObject("Menu").addComponent<FecharJogo>();
    // Frames without any input show that the component does not ask to quit by itself.
    frames(3);
    EXPECT_FALSE(world->quitRequested()) << c.what;
    if (c.key) input->injectKey("Escape", true);
    if (c.pad) input->injectGamepadButton(c.pad, true);
    frames();
    EXPECT_TRUE(logged("Saiu do jogo")) << c.what;
    EXPECT_TRUE(world->quitRequested()) << c.what;
    // The second case must find its own log line, not the one left by Escape.
    platform::log::memory().clear();
  }
}

TEST_F(ShellTest, BackKeyBelowTheMenuReturnsToTheScreenBefore) {
  addScenes(*world, {"Menu", "mapas", "CenaCITY"});
  struct Case {
    const char* scene;
    const char* previous;
    const char* padButton;
    const char* press;  // a key, or a pad button after "pad:"
    bool leaves;
  };
  // The pad button is set for each screen, while Escape works without being configured. In the
  // last case B is pressed where "back" is configured, so the scene has to stay.
  const Case cases[] = {
      {"mapas", "Menu", "b", "Escape", true},
      {"mapas", "Menu", "b", "pad:b", true},
      {"CenaCITY", "mapas", "back", "pad:back", true},
      {"CenaCITY", "mapas", "back", "pad:b", false},  // B brakes while riding
  };
  for (const Case& c : cases) {
    // Loads the starting scene afresh, as the case before may have ended in another one. It also
    // removes the previous VoltarCena, so only one reacts to the key.
    world->scenes().loadNow(world->scenes().indexOf(c.scene));
    auto& back = scene().createObject("Voltar").addComponent<VoltarCena>();
    back.CenaAnterior = c.previous;
    back.padButton = c.padButton;
    frames(2);
    const std::string press = c.press;
    // rfind with position 0 can only match at the start, so this tests for the prefix, and
    // substr(4) then drops "pad:" to leave the button's name.
    if (press.rfind("pad:", 0) == 0)
      input->injectGamepadButton(press.substr(4), true);
    else
      input->injectKey(press, true);
    frames(2);
    EXPECT_EQ(world->scenes().activeName(), c.leaves ? c.previous : c.scene) << c.scene << " " << c.press;
    if (press.rfind("pad:", 0) == 0)
      input->injectGamepadButton(press.substr(4), false);
    else
      input->injectKey(press, false);
    // Runs with the input released, so the next case does not start with a button still down.
    frames();
  }
}

TEST_F(ShellTest, BackKeyClosesOpenPanelsNewestFirstBeforeLeaving) {
  struct Case {
    const char* what;
    bool menu;  // the menu's FecharJogo, else a screen's VoltarCena back to the menu
  };
  for (const Case& c : {Case{"menu", true}, Case{"screen below the menu", false}}) {
    SCOPED_TRACE(c.what);
    newWorld();
    addScenes(*world, {"Menu", "mapas"});
    world->scenes().loadNow(world->scenes().indexOf("mapas"));
    if (c.menu) {
      scene().createObject("Sair").addComponent<FecharJogo>();
    } else {
      scene().createObject("Voltar").addComponent<VoltarCena>().CenaAnterior = "Menu";
    }
    // This panel has the component but is hidden before any frame runs. It must not use up a
    // press, or the third one below would not leave the screen.
    GameObject& closed = scene().createObject("Fechado");
    closed.addComponent<BackKeyPanel>();
    closed.setActive(false);
    GameObject& older = scene().createObject("Configuracoes");
    older.addComponent<BackKeyPanel>();
    // Created after the other open panel, which makes it the newest and the first to close.
    GameObject& newer = scene().createObject("Jogos");
    newer.addComponent<BackKeyPanel>();
    frames(2);
    // One full press and release with frames after both steps, so that a single call closes one
    // panel at most and the next call counts as a new press.
    auto back = [&] {
      input->injectKey("Escape", true);
      frames();
      input->injectKey("Escape", false);
      frames();
    };
    back();
    EXPECT_FALSE(newer.activeSelf()) << "the newest open panel closes first";
    EXPECT_TRUE(older.activeSelf());
    back();
    EXPECT_FALSE(older.activeSelf());
    // Checked after two presses, both used by the panels: in neither case may the screen have quit
    // or changed yet.
    EXPECT_FALSE(world->quitRequested());
    EXPECT_EQ(world->scenes().activeName(), "mapas") << "the screen stays while a panel closes";
    back();
    if (c.menu)
      EXPECT_TRUE(world->quitRequested()) << "a closed panel does not hold the key";
    else
      EXPECT_EQ(world->scenes().activeName(), "Menu");
  }
}
