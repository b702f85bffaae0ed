/*
 * Runs the game's own scenes without a display and checks the shell: launch, stored preferences,
 * the menu's promotion panel and the language of the screens. A Game opens a store in a temporary
 * directory, lets the test write keys into it, and only then builds the world and registers the
 * scenes. Tests load a scene by index or name, step frames of 0.02 s, then look objects up by type
 * or path. Localization is shared by the whole process, so it is reset at both ends of a Game.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/RecommendedGames.hpp"
#include "content/Scenes.hpp"
#include "content/ShellScenes.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/i18n/MoCatalogue.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/World.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "shell/LocalizationPrefs.hpp"
#include "shell/Loading.hpp"

namespace fs = std::filesystem;

namespace {

// The game's own build list in a headless world over a store of its own.
struct Game {
  // The process id keeps test processes running side by side apart. Two Games alive in one process
  // would share this directory, so a test holds one at a time.
  fs::path dir = fs::temp_directory_path() / ("empina-shellscenes-" + std::to_string(::getpid()));
  std::unique_ptr<platform::Store> store;
  std::unique_ptr<platform::World> world;
  // Keys written by prepare are in the store before a scene can read them. It is a plain function
  // pointer, so the lambdas passed here cannot capture.
  explicit Game(void (*prepare)(platform::Store&) = nullptr) {
    fs::remove_all(dir);
    store = platform::Store::openInDir(dir);
    if (prepare) prepare(*store);
    platform::Localization::instance().reset();
    world = std::make_unique<platform::World>();
    world->provide(store.get());
    world->ensure<platform::Input>();
    content::registerScenes(*world);
  }
  ~Game() {
    // The scene goes first, while the store is still provided to its components. The world only
    // borrows the store, so it is withdrawn and the world destroyed before the store closes and
    // its directory is deleted.
    world->scene().clear();
    world->withdraw(store.get());
    world.reset();
    store.reset();
    fs::remove_all(dir);
    platform::Localization::instance().reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(0.02f);
  }
};

}  // namespace

// Positions 0 to 2 are fixed because other tests load by number: loadNow(0) must be Loading. The
// other scenes only have to be in the list, at any position.
TEST(ShellScenes, TheBuildListStartsWithLoadingMenuAndTheCity) {
  Game g;
  auto& scenes = g.world->scenes();
  EXPECT_EQ(scenes.nameAt(0), "Loading");
  EXPECT_EQ(scenes.nameAt(1), "Menu");
  EXPECT_EQ(scenes.nameAt(2), "CenaCITY");
  for (const char* name : {"CenaPISTA", "mapas", "PistaTeste", "demo"}) EXPECT_GE(scenes.indexOf(name), 0) << name;
}

TEST(ShellScenes, TheLanguagePreferenceIsMadeOnceAndOutlivesTheLoads) {
  Game g;
  g.world->scenes().loadNow(0);
  g.frames(2);
  auto* loading = g.world->scene().findObjectOfType<Loading>();
  ASSERT_NE(loading, nullptr);
  // Accept comes after a further 1 s (50 x 0.02), and the Menu then has 1.4 s (70 x 0.02) to
  // become active.
  g.frames(50);
  loading->OnUserClickAccept();
  g.frames(70);
  ASSERT_EQ(g.world->scenes().activeName(), "Menu");
  g.world->scenes().load("mapas");
  g.frames(3);
  // Three scenes have been loaded by now. A count of 2 would mean a later load made its own copy,
  // and 0 that the object went away with its scene.
  EXPECT_EQ(g.world->scene().findObjectsOfType<LocalizationPrefs>().size(), 1u);
}

TEST(ShellScenes, TheStoredQualityIsAppliedAtLaunchUnlessItIsForeign) {
  struct Case {
    void (*prepare)(platform::Store&);
    int expected;  // -1: the level the game started with
  };
  const Case cases[] = {
      {[](platform::Store& s) { s.setInt("Quality", 4); }, 4},
      {[](platform::Store& s) { s.setString("Quality", "Alta"); }, -1},
      {nullptr, -1},
  };
  for (const Case& c : cases) {
    Game g(c.prepare);
    auto& quality = platform::QualitySettings::of(*g.world);
    // Level 2 stands in for the level the game started with. It differs from the stored 4, so an
    // applied preference and an ignored one give different results.
    quality.setQualityLevel(2);
    g.world->scenes().loadNow(0);
    g.frames(1);
    EXPECT_EQ(quality.qualityLevel(), c.expected < 0 ? 2 : c.expected);
  }
}

TEST(ShellScenes, MoreGamesOpensThePromotionPanelInsideTheMenuAndTheBackKeyClosesItFirst) {
  Game g([](platform::Store& s) { s.setInt("HasOpened", 1); });
  g.world->scenes().loadNow(g.world->scenes().indexOf("Menu"));
  g.frames(2);
  platform::Scene& menu = g.world->scene();
  platform::GameObject* canvas = menu.find("Canvas");
  ASSERT_NE(canvas, nullptr);
  platform::Transform* panelAt = canvas->transform().find("PainelJogos");
  platform::GameObject* more = menu.find("Canvas/MaisJogos");
  ASSERT_NE(panelAt, nullptr);
  ASSERT_NE(more, nullptr);
  platform::GameObject* panel = &panelAt->gameObject();
  EXPECT_FALSE(panel->activeSelf()) << "closed until asked for";
  EXPECT_EQ(menu.findObjectOfType<RecommendedGames>(), nullptr) << "no download before the panel opens";

  more->getComponent<platform::Button>()->onClick.invoke();
  g.frames(2);
  EXPECT_EQ(g.world->scenes().activeName(), "Menu") << "the panel is the menu's own";
  EXPECT_TRUE(panel->activeInHierarchy());
  auto* promo = menu.findObjectOfType<RecommendedGames>();
  ASSERT_NE(promo, nullptr);
  EXPECT_TRUE(promo->downloading()) << "opening the panel starts its downloads";

  auto& input = g.world->ensure<platform::Input>();
  // Press and release get a frame apiece, so the next call is a new key press and not the old one
  // still held.
  auto back = [&] {
    input.injectKey("Escape", true);
    g.frames(1);
    input.injectKey("Escape", false);
    g.frames(1);
  };
  back();
  EXPECT_FALSE(panel->activeSelf()) << "the back key closes the panel";
  EXPECT_FALSE(g.world->quitRequested()) << "and stays in the game";
  more->getComponent<platform::Button>()->onClick.invoke();
  g.frames(1);
  menu.find("Canvas/PainelJogos/Voltar")->getComponent<platform::Button>()->onClick.invoke();
  // No frame runs between the click and this check: the button must close the panel within its
  // handler.
  EXPECT_FALSE(panel->activeSelf()) << "so does its VOLTAR button";
  back();
  EXPECT_TRUE(g.world->quitRequested()) << "with no panel open the back key quits";
}

TEST(ShellScenes, EveryScreenSpeaksThePlayersLanguage) {
  // A label showing a Portuguese text the catalogue translates otherwise was left untranslated.
  struct Language {
    platform::SystemLanguage language;
    const char* code;
  };
  for (const Language& l : {Language{platform::SystemLanguage::English, "en"}, Language{platform::SystemLanguage::Spanish, "es"}}) {
    platform::MoCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(platform::Localization::defaultCatalogueDir() / l.code / "LC_MESSAGES" / "empina.mo", error))
        << error;
    for (const char* screen : {"Loading", "Menu", "mapas", "garagem", "capacetes", "mochilas", "skins", "oficina", "promo",
                               "CenaCITY", "CenaPISTA", "PistaTeste", "PatioTeste", "demo"}) {
      SCOPED_TRACE(std::string(l.code) + " " + screen);
      // A new Game for each language and screen keeps state from leaking between them. The
      // language is set after the constructor, which resets Localization, and before the load that
      // builds the labels.
      Game g([](platform::Store& s) { s.setInt("npa", 0); });
      platform::Localization::instance().setCurrentLanguage(l.language);
      g.world->scenes().loadNow(g.world->scenes().indexOf(screen));
      g.frames(3);
      int labels = 0;
      for (const platform::Text* t : g.world->scene().findObjectsOfType<platform::Text>(true)) {
        if (t->text.empty()) continue;
        ++labels;
        // The text on the label is looked up as if it were a source text. A hit with a different
        // translation means the label still shows the source. Texts without an entry, such as
        // numbers, and words spelt alike in both languages pass.
        const std::string* translated = catalogue.find(t->text);
        EXPECT_TRUE(!translated || *translated == t->text) << "\"" << t->text << "\" on " << t->gameObject().name;
      }
      // Without this count a screen that built no labels would pass, since the loop would have
      // nothing to check.
      EXPECT_GT(labels, 3) << "the screen was built";
    }
  }
}
