/*
 * Exercises the menu's start-up code and the settings panel in a headless world, then looks at
 * what they leave behind in the store, the engine's quality and audio state, and the label. Each
 * test builds its objects, runs frames so the components start, then acts through a method, a
 * dropdown or an injected key and reads the result back. newWorld() drops the objects but keeps
 * the store open, while restart() also closes and reopens the store file, so values meant to
 * survive a run are checked across it.
 */
#include "platform/app/LaunchOptions.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/QualitySettings.hpp"
#include "shell/DropDownSettings.hpp"
#include "shell/MenuTools.hpp"
#include "shell/ShellFixture.hpp"

using platform::GameObject;
using shell_test::ShellTest;

namespace {

struct SettingsPanel {
  DropDownSettings* settings = nullptr;
  platform::Text* label = nullptr;
  platform::Dropdown* som = nullptr;
  platform::Dropdown* sombra = nullptr;
  platform::Light* light = nullptr;
};

// Fills in the component's references after addComponent, so a caller must run a frame only once
// this has returned. The scene owns everything pointed to, and the pointers die with newWorld() or
// restart().
SettingsPanel makeSettings(platform::Scene& scene) {
  SettingsPanel p;
  GameObject& sun = scene.createObject("Sol");
  p.light = &sun.addComponent<platform::Light>();
  GameObject& panel = scene.createObject("Configuracoes");
  p.settings = &panel.addComponent<DropDownSettings>();
  p.label = &scene.createObject("Rotulo").addComponent<platform::Text>();
  // Matches none of the quality labels, so a test can tell an untouched label from a written one.
  p.label->text = "rótulo da cena";
  p.som = &scene.createObject("Som").addComponent<platform::Dropdown>();
  // Order matters, because tests choose by index: 0 is sound on, 1 is sound off.
  p.som->addOptions({"Ligado", "Desligado"});
  p.sombra = &scene.createObject("Sombra").addComponent<platform::Dropdown>();
  p.sombra->addOptions({"Desligadas", "Suaves"});
  p.settings->qualityState = p.label;
  p.settings->Som = p.som;
  p.settings->Sombra = p.sombra;
  p.settings->DirectionalLight = &sun;
  return p;
}

class Settings : public ShellTest {
 protected:
  // Localization is one instance for the whole process, so a language or catalogue set by one test
  // would otherwise change the labels the next one expects.
  void SetUp() override { platform::Localization::instance().reset(); }
  void TearDown() override { platform::Localization::instance().reset(); }
  // The options belong to the current world, so call this again after newWorld(), before the
  // frames that depend on it.
  void devShortcuts(bool on) {
    platform::LaunchOptions o;
    o.dev = on;
    world->ensure<platform::LaunchOptions>(o);
  }
};

}  // namespace

TEST_F(Settings, FirstRunWritesTheDefaultsAndTidiesUpAfterRiding) {
  scene().createObject("LevelMusic(Clone)");
  scene().createObject("MenuTools").addComponent<MenuTools>();
  frames(2);
  EXPECT_EQ(scene().find("LevelMusic(Clone)"), nullptr);
  PersistentState s = state();
  EXPECT_EQ(s.read(keys::FirstRun), "True");
  EXPECT_EQ(s.read(keys::Resolution), 2);
  EXPECT_FLOAT_EQ(s.read(keys::EngineVolume), 0.74f);
  EXPECT_FLOAT_EQ(s.read(keys::MusicVolume), 1.0f);
  // Four integer keys share the default 3; the key's name in the message tells which one failed.
  for (const keys::Int* k : {&keys::ShowDistance, &keys::CoinAudio, &keys::Car0, &keys::Level0})
    EXPECT_EQ(s.read(*k), 3) << k->name;
}

TEST_F(Settings, MenuMusicLeftOverSkipsTheDefaultsButStillMarksTheFirstRun) {
  scene().createObject("MenuMusic(Clone)");
  scene().createObject("MenuTools").addComponent<MenuTools>();
  frames(2);
  EXPECT_EQ(state().read(keys::FirstRun), "True");
  // Asks whether the key is present rather than reading it, so a fallback value cannot pass for a
  // stored one.
  EXPECT_FALSE(store->hasKey(keys::Resolution.name));
  EXPECT_FALSE(store->hasKey(keys::EngineVolume.name));
}

TEST_F(Settings, HClearsTheStoreOnlyWithDeveloperShortcutsAndTheDefaultsComeBack) {
  state().write(keys::money, 500);
  // The order counts: the pass without shortcuts must find the money still there, and the pass
  // with them then deletes it.
  for (bool dev : {false, true}) {
    newWorld();
    devShortcuts(dev);
    scene().createObject("MenuTools").addComponent<MenuTools>();
    frames(2);
    // Drops the start-up messages, so that whatever is logged from here on comes from the key
    // press.
    platform::log::memory().clear();
    input->injectKey("H", true);
    frames();
    input->injectKey("H", false);
    frames();
    EXPECT_EQ(store->hasKey(keys::money.name), !dev) << "dev " << dev;
    EXPECT_EQ(logged("Developer shortcut H"), dev);
  }
  // The start-up had written this key; H removed it and the running menu does not put it back,
  // which makes the next start a first run again.
  EXPECT_FALSE(store->hasKey(keys::FirstRun.name));
  EXPECT_TRUE(logged("money")) << "the log names what was deleted";
  restart();
  scene().createObject("MenuTools").addComponent<MenuTools>();
  frames(2);
  EXPECT_EQ(state().read(keys::Resolution), 2) << "the next start writes the first-run defaults again";
}

TEST_F(Settings, QualityLevelsStoreSwitchTheEngineAndLabelTheirLevels) {
  struct Case {
    int level;
    const char* label;  // after choosing it, from "Gráfico: Ultra"
  };
  // Only 0, 3 and 5 have a label of their own. Levels 1, 2 and 4 leave the text standing, which is
  // still the one from level 5.
  const Case cases[] = {{0, "Gráfico: Baixo"}, {3, "Gráfico: Medio"}, {5, "Gráfico: Ultra"},
                        {1, "Gráfico: Ultra"}, {2, "Gráfico: Ultra"}, {4, "Gráfico: Ultra"}};
  for (const Case& c : cases) {
    newWorld();
    SettingsPanel p = makeSettings(scene());
    frames();
    auto& quality = platform::QualitySettings::of(*world);
    quality.setQualityLevel(0);
    const platform::AntiAliasing before = quality.antiAliasing();
    // The store still holds the previous case's level, so the panel may open with that label.
    // Choosing 5 first gives every case the same starting text.
    p.settings->SetQualityLevel(5);
    p.settings->SetQualityLevel(c.level);
    EXPECT_EQ(state().read(keys::Quality), c.level);
    EXPECT_EQ(quality.qualityLevel(), c.level);
    EXPECT_EQ(quality.antiAliasing(), before) << "the expensive changes wait";
    EXPECT_EQ(p.label->text, c.label) << c.level;
  }
}

TEST_F(Settings, TheQualityLabelFollowsTheStoreAfterARestart) {
  SettingsPanel p = makeSettings(scene());
  frames();
  p.settings->SetQualityLevel(3);
  restart();
  SettingsPanel again = makeSettings(scene());
  frames();
  EXPECT_EQ(again.label->text, "Gráfico: Medio");
  // Written past the panel, into the store that stays open, so newWorld() is enough for the next
  // panel to see it.
  state().write(keys::Quality, 4);
  newWorld();
  SettingsPanel unlabelled = makeSettings(scene());
  frames();
  EXPECT_EQ(unlabelled.label->text, "rótulo da cena") << "a level without a label leaves the scene's text";
}

TEST_F(Settings, QualityLabelsSpeakThePlayersLanguage) {
  platform::Localization::instance().setCatalogueDir(std::filesystem::path(EMPINA_BINARY_DIR) / "locale");
  SettingsPanel p = makeSettings(scene());
  frames();
  p.settings->SetQualityLevel(5);
  EXPECT_EQ(p.label->text, "Gráfico: Ultra");
  // No frame runs before the next check, so the label has to change within this call.
  platform::Localization::instance().setCurrentLanguage(platform::SystemLanguage::English);
  EXPECT_EQ(p.label->text, "Graphics: Ultra") << "the open panel follows a language change";
}

TEST_F(Settings, SoundOffMutesEverySceneUntilItIsSwitchedBack) {
  platform::AudioOptions silent;
  silent.mode = platform::AudioMode::Silent;
  // Lives in the world, not in a scene, which is why the reference stays usable after the load
  // below.
  auto& audio = world->ensure<platform::AudioSystem>(silent);
  SettingsPanel p = makeSettings(scene());
  frames();
  p.som->setValue(1);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);
  world->scenes().add("Outra", [](platform::Scene& s) { s.createObject("outra cena"); });
  world->scenes().load(0);
  frames(2);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f) << "the master volume outlives the scene";
  SettingsPanel again = makeSettings(scene());
  frames();
  // Switching off first makes the step to 0 a real change, even if the new dropdown already stands
  // at 0.
  again.som->setValue(1);
  again.som->setValue(0);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
}

TEST_F(Settings, ShadowsOptionSwitchesTheMainLight) {
  SettingsPanel p = makeSettings(scene());
  // Hard is neither of the two expected results, so both checks prove that the dropdown acted.
  p.light->shadows = platform::LightShadows::Hard;
  frames();
  p.sombra->setValue(1);
  EXPECT_EQ(p.light->shadows, platform::LightShadows::Soft);
  p.sombra->setValue(0);
  EXPECT_EQ(p.light->shadows, platform::LightShadows::None);
  EXPECT_FALSE(store->hasKey("Sombra"));
}
