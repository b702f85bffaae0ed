/*
 * Checks how the game language is chosen at launch, stored on a change and offered in a dropdown.
 * Localization is one instance for the whole process; LocalizationPrefs applies the stored
 * language to it and then listens for changes to write them back. LocalizationDropdown fills a
 * Dropdown from the same instance and switches it when an option is chosen. As the instance
 * outlives worlds and restarts, the tests reset it wherever a language left in memory could hide
 * what the store really holds.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/i18n/Localization.hpp"
#include "platform/ui/Dropdown.hpp"
#include "shell/LocalizationDropdown.hpp"
#include "shell/LocalizationPrefs.hpp"
#include "shell/ShellFixture.hpp"

using platform::Localization;
using platform::SystemLanguage;

namespace {

class Language : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    // The shared instance may still carry a language from another test, so it is put back to its
    // starting state before anything is built.
    Localization::instance().reset();
    Localization::instance().setCatalogueDir(std::filesystem::path(EMPINA_BINARY_DIR) / "locale");
  }
  void TearDown() override {
    // The world goes first, so that no component listening to Localization is alive when it is
    // reset.
    dropWorld();
    Localization::instance().reset();
  }
  LocalizationPrefs& makePrefs() {
    auto& p = scene().createObject("LocalizationPrefs").addComponent<LocalizationPrefs>();
    frames();
    return p;
  }
  // The plain Dropdown is added before the LocalizationDropdown on the same object, and the frames
  // let the options be filled before the caller reads them.
  platform::Dropdown& makeDropdown() {
    platform::GameObject& g = scene().createObject("Idioma");
    auto& d = g.addComponent<platform::Dropdown>();
    g.addComponent<LocalizationDropdown>();
    frames();
    return d;
  }
  // Whether the main database file itself (not its write-ahead log) holds `text`.
  bool mainFileHolds(const std::string& text) const {
    std::ifstream f(dir / platform::Store::kFileName, std::ios::binary);
    std::stringstream ss;
    // The raw bytes are searched as text. A file that cannot be opened yields an empty string, so
    // the answer is then false for a non-empty search text.
    ss << f.rdbuf();
    return ss.str().find(text) != std::string::npos;
  }
};

}  // namespace

TEST_F(Language, FirstLaunchKeepsTheStartingLanguageAndWritesNothing) {
  makePrefs();
  EXPECT_EQ(Localization::instance().currentLanguage(), SystemLanguage::Portuguese);
  EXPECT_FALSE(store->hasKey("GameLanguage"));
}

TEST_F(Language, StoredLanguageIsAppliedAtLaunchUnlessItIsNoChoice) {
  struct Case {
    int stored;
    SystemLanguage expected;
  };
  // Spanish is 34 and English is 10. 42 is what a missing GameLanguage key reads as, so it counts
  // as no choice; -5 and 500 are no shipped language either.
  const Case cases[] = {{34, SystemLanguage::Spanish}, {10, SystemLanguage::English},
                        {-5, SystemLanguage::Portuguese}, {42, SystemLanguage::Portuguese},
                        {22, SystemLanguage::Portuguese},   // Japanese: not shipped, refused
                        {500, SystemLanguage::Portuguese}};
  for (const Case& c : cases) {
    Localization::instance().reset();
    Localization::instance().setCatalogueDir(std::filesystem::path(EMPINA_BINARY_DIR) / "locale");
    // The value has to be stored before makePrefs(), because it is applied when the prefs
    // component starts.
    state().writeInt("GameLanguage", c.stored);
    newWorld();
    makePrefs();
    EXPECT_EQ(Localization::instance().currentLanguage(), c.expected) << c.stored;
    // A refused value is left in the store as it was, not replaced by the language in use.
    EXPECT_EQ(state().readInt("GameLanguage", -1), c.stored);
    EXPECT_FALSE(mainFileHolds("GameLanguage")) << c.stored << ": applying at launch stores (and flushes) nothing";
  }
}

TEST_F(Language, EveryChangeIsStoredAndFlushedAtOnce) {
  makePrefs();
  // An unrelated key serves as a control: it must still be missing from the main file, or finding
  // the language there later would prove nothing about the flush.
  state().writeInt("OutraChave", 7);
  EXPECT_FALSE(mainFileHolds("OutraChave")) << "a plain write waits in the log";
  Localization::instance().setCurrentLanguage(SystemLanguage::English);
  EXPECT_EQ(state().readInt("GameLanguage", -1), 10);
  EXPECT_TRUE(mainFileHolds("GameLanguage")) << "the language is pushed into the file itself";
  restart();
  // Without this reset English would still be set in memory, and the check below would pass even
  // if nothing had been read from the store.
  Localization::instance().reset();
  makePrefs();
  EXPECT_EQ(Localization::instance().currentLanguage(), SystemLanguage::English);
}

TEST_F(Language, PrefsLiveAcrossScenesAndStopListeningWhenDestroyed) {
  world->scenes().add("A", [](platform::Scene& s) { s.createObject("a"); });
  auto& prefs = makePrefs();
  world->scenes().load(0);
  frames(2);
  // Finding the prefs after the load shows that the object was carried over, which also keeps the
  // reference taken before the load usable below.
  ASSERT_NE(scene().findObjectOfType<LocalizationPrefs>(), nullptr);
  Localization::instance().setCurrentLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(state().readInt("GameLanguage", -1), 34);
  scene().destroy(prefs.gameObject());
  // The destroyed object needs frames to go away before the next language change is made.
  frames();
  Localization::instance().setCurrentLanguage(SystemLanguage::English);
  // Still 34, not the 10 of English, because nothing listens any more.
  EXPECT_EQ(state().readInt("GameLanguage", -1), 34);
}

TEST_F(Language, DropdownListsTheLanguagesAndSwitchesToTheChosenOne) {
  makePrefs();
  platform::Dropdown& d = makeDropdown();
  ASSERT_EQ(d.options.size(), 3u);
  EXPECT_EQ(d.options[0].text, "Português (Brasil)");
  EXPECT_EQ(d.options[1].text, "English");
  EXPECT_EQ(d.options[2].text, "Español");
  EXPECT_EQ(d.value(), 0);
  // Choosing an option sets the language, and the prefs made above then store it. Without
  // makePrefs() the 34 would not be written.
  d.setValue(2);
  EXPECT_EQ(Localization::instance().currentLanguage(), SystemLanguage::Spanish);
  EXPECT_EQ(state().readInt("GameLanguage", -1), 34);
  EXPECT_EQ(platform::tr("JOGAR"), "JUGAR");
  newWorld();
  // No prefs are made in this world, so the selected option comes from the Localization instance
  // and not from the store.
  platform::Dropdown& again = makeDropdown();
  EXPECT_EQ(again.value(), 2) << "opened again, it shows the current language";
}

TEST_F(Language, DropdownUsesTheNamesTheSceneGives) {
  platform::GameObject& g = scene().createObject("Idioma");
  auto& d = g.addComponent<platform::Dropdown>();
  auto& list = g.addComponent<LocalizationDropdown>();
  // The names are matched by language and not by position: Spanish is second here but third in the
  // dropdown. English has no entry, so it keeps its usual name. The list must be set before the
  // frames that fill the options.
  list.m_Languages = {{SystemLanguage::Portuguese, "PT"}, {SystemLanguage::Spanish, "ES"}};
  frames();
  ASSERT_EQ(d.options.size(), 3u);
  EXPECT_EQ(d.options[0].text, "PT");
  EXPECT_EQ(d.options[1].text, "English");
  EXPECT_EQ(d.options[2].text, "ES");
}
