/*
 * Tests the way from catalogue bytes to translated labels: parsing and loading a MoCatalogue,
 * mapping locale names to languages, switching the language in Localization, and the components
 * that follow the switch. The parser tests mostly build their input in memory with moFile, while
 * the LocalizationTest cases read catalogues from kLocale or from a temporary folder. Localization
 * is one shared instance, so the fixture resets it before and after each test, and the tests count
 * on Portuguese being the language after a reset. Where a log message is checked, the shared log
 * memory is cleared just before the step that should write it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/i18n/LocalizedOptions.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/i18n/MoCatalogue.hpp"
#include "platform/i18n/SystemLanguage.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Text.hpp"

namespace fs = std::filesystem;
using platform::Localization;
using platform::MoCatalogue;
using platform::SystemLanguage;

namespace {

// These catalogues come from the build tree, so the tests that expect English or Spanish texts
// need them built first.
const fs::path kLocale = fs::path(EMPINA_BINARY_DIR) / "locale";

// A catalogue laid out by hand, as msgfmt writes one: header, two tables, then the strings.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  // Shifts rather than a memory copy, so the bytes do not depend on the machine running the test:
  // 28 becomes 1c 00 00 00, or 00 00 00 1c when bigEndian is set.
  auto put = [&](std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? (3 - i) * 8 : i * 8;
      out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
  };
  const uint32_t n = static_cast<uint32_t>(entries.size());
  // The header is seven 32-bit words, 28 bytes, and a table row is a length and an offset, 8
  // bytes. With two entries the tables start at 28 and 44 and the strings at 60.
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t offset = translations + 8 * n;
  std::string head, tables, strings;
  put(head, 0x950412de);
  // After the magic number come revision 0, the entry count and the two table offsets; the last
  // two zeros say that there is no hash table.
  for (uint32_t v : {0u, n, originals, translations, 0u, 0u}) put(head, v);
  std::string origTable, transTable;
  for (const auto& e : entries) {
    // The length leaves out the closing NUL, though that byte is written too. The offset is taken
    // before the string is appended, so it points at its first byte.
    put(origTable, static_cast<uint32_t>(e.first.size()));
    put(origTable, offset + static_cast<uint32_t>(strings.size()));
    strings += e.first + '\0';
  }
  // The translations go after all the originals, so the end of the file belongs to the last
  // translation.
  for (const auto& e : entries) {
    put(transTable, static_cast<uint32_t>(e.second.size()));
    put(transTable, offset + static_cast<uint32_t>(strings.size()));
    strings += e.second + '\0';
  }
  return head + origTable + transTable + strings;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::instance().reset();
    Localization::instance().setCatalogueDir(kLocale);
  }
  void TearDown() override { Localization::instance().reset(); }
};

}  // namespace

TEST(MoCatalogue, ReadsEitherByteOrderAndSkipsTheHeader) {
  for (bool big : {false, true}) {
    MoCatalogue c;
    std::string error;
    ASSERT_TRUE(c.parse(moFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Sair", "Exit"},
                                {"Gráfico", "Graphics"}, {"Vazio", ""}},
                               big),
                        error))
        << error;
    EXPECT_EQ(c.size(), 2u) << "the header and the untranslated entry are not translations";
    ASSERT_NE(c.find("Gráfico"), nullptr);
    EXPECT_EQ(*c.find("Gráfico"), "Graphics");
    // An empty translation answers null just like an unknown text, so a caller can fall back to
    // the source instead of showing nothing.
    EXPECT_EQ(c.find("Vazio"), nullptr);
    EXPECT_EQ(c.find("Nada"), nullptr);
  }
}

TEST(MoCatalogue, RefusesDamagedFilesWhole) {
  const std::string good = moFile({{"Sair", "Exit"}, {"Fechar", "Close"}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badOffset = good;
  // Byte 40 is the low byte of that offset, past the 28-byte header, the first row and the second
  // row's length. The offset goes from 65 to 127 in a file of 83 bytes.
  badOffset[28 + 8 + 4] = '\x7f';  // second original's offset far past the end
  std::string hugeCount = good;
  // The count is the word at byte 8, low byte first, so it becomes 0x00ffffff: 16777215 entries
  // whose tables alone would need far more bytes than the file has.
  hugeCount[8] = hugeCount[9] = hugeCount[10] = '\xff';
  std::string badRevision = good;
  // The revision is the word at byte 4 and its upper half is the major number. Setting byte 6
  // makes it 0x00020000, major revision 2.
  badRevision[6] = 2;
  // In the truncated strings case the lost 3 bytes cut into "Close", while its table row still
  // claims 5 bytes.
  const Case cases[] = {
      {"empty", ""},
      {"not a catalogue", "PK\x03\x04 zip file, not a catalogue at all"},
      {"truncated header", good.substr(0, 12)},
      {"truncated strings", good.substr(0, good.size() - 3)},
      {"offset outside", badOffset},
      {"count larger than the file", hugeCount},
      {"unknown revision", badRevision},
  };
  for (const Case& c : cases) {
    MoCatalogue cat;
    std::string error;
    EXPECT_FALSE(cat.parse(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(cat.size(), 0u) << c.what;
  }
}

// What stands where a catalogue goes is looked at before it is read: a pipe with no writer
// (opening it would wait for ever), a folder, a file too large to be one.
TEST(MoCatalogue, APipeAFolderOrAHugeFileIsRefusedUnread) {
  // The process id keeps test runs side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("empina-mo-" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder.mo");
  ASSERT_EQ(mkfifo((dir / "pipe.mo").c_str(), 0600), 0);
  // Sparse: 64 MB the file system never stores.
  { std::ofstream(dir / "huge.mo"); }
  fs::resize_file(dir / "huge.mo", 64u << 20);
  for (const char* name : {"pipe.mo", "folder.mo", "huge.mo"}) {
    MoCatalogue cat;
    std::string error;
    EXPECT_FALSE(cat.load(dir / name, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

// A .mo entry with a plural keeps its forms in one string with a NUL between them, and the length
// in its row covers them all: "moeda", NUL and "moedas" make 12 bytes. Lookup has to go by the
// first form alone.
TEST(MoCatalogue, PluralEntriesAnswerWithTheirFirstForm) {
  MoCatalogue c;
  std::string error;
  ASSERT_TRUE(c.parse(moFile({{std::string("moeda") + '\0' + "moedas", std::string("coin") + '\0' + "coins"}}), error));
  ASSERT_NE(c.find("moeda"), nullptr);
  EXPECT_EQ(*c.find("moeda"), "coin");
}

TEST(SystemLanguage, NumbersNamesAndLocales) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Portuguese), 28);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  EXPECT_EQ(platform::languageName(SystemLanguage::SerboCroatian), "Serbo-Croatian");
  // A number outside the enum must still get a name, whether below or above the known range.
  EXPECT_EQ(platform::languageName(static_cast<SystemLanguage>(-5)), "Unknown");
  EXPECT_EQ(platform::languageName(static_cast<SystemLanguage>(99)), "Unknown");
  // The charset after the dot and the modifier after the at sign must not hinder the match. "C"
  // and "POSIX" name no language, so they end as Unknown, like a code that is not listed.
  const std::pair<const char*, SystemLanguage> locales[] = {
      {"pt_BR.UTF-8", SystemLanguage::Portuguese}, {"pt_PT", SystemLanguage::Portuguese},
      {"es_MX.utf8", SystemLanguage::Spanish},     {"en_GB@euro", SystemLanguage::English},
      {"zh_TW", SystemLanguage::ChineseTraditional}, {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},          {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& [name, want] : locales) EXPECT_EQ(platform::languageOfLocale(name), want) << name;
}

TEST_F(LocalizationTest, TranslatesThroughTheBuiltCataloguesAndFallsBackToTheSource) {
  Localization& l = Localization::instance();
  // The Portuguese text is itself the lookup key, so getting the argument back is both the right
  // answer in Portuguese and the fallback for a text without a translation.
  EXPECT_EQ(platform::tr("JOGAR"), "JOGAR");
  l.setCurrentLanguage(SystemLanguage::English);
  EXPECT_EQ(platform::tr("JOGAR"), "PLAY");
  EXPECT_EQ(platform::tr("Gráfico: Medio"), "Graphics: Medium");
  EXPECT_EQ(platform::tr("um texto sem tradução"), "um texto sem tradução");
  l.setCurrentLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(platform::tr("JOGAR"), "JUGAR");
  l.setCurrentLanguage(SystemLanguage::Portuguese);
  EXPECT_EQ(platform::tr("JOGAR"), "JOGAR");
}

TEST_F(LocalizationTest, ChangesFireOnceWithBothLanguagesAndForeignOnesAreRefused) {
  Localization& l = Localization::instance();
  std::vector<std::pair<SystemLanguage, SystemLanguage>> seen;
  l.languageChanged.addListener([&](SystemLanguage from, SystemLanguage to) { seen.emplace_back(from, to); });
  l.setCurrentLanguage(SystemLanguage::Spanish);
  // Setting the language already in use must not fire, and the two refused languages below must
  // not either, which leaves the one pair from Portuguese to Spanish.
  l.setCurrentLanguage(SystemLanguage::Spanish);
  platform::log::memory().clear();
  l.setCurrentLanguage(SystemLanguage::Japanese);
  l.setCurrentLanguage(SystemLanguage::Unknown);
  EXPECT_EQ(l.currentLanguage(), SystemLanguage::Spanish);
  EXPECT_TRUE(platform::log::memory().contains("not one the game ships"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, SystemLanguage::Portuguese);
  EXPECT_EQ(seen[0].second, SystemLanguage::Spanish);
}

TEST_F(LocalizationTest, AMissingOrDamagedCatalogueLeavesTheTextsInPortuguese) {
  const fs::path dir = fs::temp_directory_path() / ("empina-l10n-" + std::to_string(::getpid()));
  fs::create_directories(dir / "en" / "LC_MESSAGES");
  // The file sits where Localization looks for English, so it is found and then fails to parse.
  std::ofstream(dir / "en" / "LC_MESSAGES" / "empina.mo") << "garbage";
  Localization& l = Localization::instance();
  l.setCatalogueDir(dir);
  platform::log::memory().clear();
  l.setCurrentLanguage(SystemLanguage::English);
  // The language changes even though its catalogue did not load; only the texts stay as they were.
  EXPECT_EQ(l.currentLanguage(), SystemLanguage::English);
  EXPECT_EQ(platform::tr("JOGAR"), "JOGAR");
  EXPECT_TRUE(platform::log::memory().contains("No translations for English"));
  l.setCurrentLanguage(SystemLanguage::Spanish);  // no file at all
  EXPECT_EQ(platform::tr("JOGAR"), "JOGAR");
  fs::remove_all(dir);
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageButKeepWhatTheGameWroteUntilItChanges) {
  platform::World world;
  platform::GameObject& g = world.scene().createObject("Rotulo");
  auto& text = g.addComponent<platform::Text>();
  platform::localize(text, "JOGAR");
  world.frame(0.02f);
  EXPECT_EQ(text.text, "JOGAR");
  Localization::instance().setCurrentLanguage(SystemLanguage::English);
  // No frame runs between the change and this check: an active label is rewritten by the language
  // change itself.
  EXPECT_EQ(text.text, "PLAY");
  text.text = "PLAY 2";  // the game writes the label itself
  g.setActive(false);
  world.frame(0.02f);
  g.setActive(true);
  world.frame(0.02f);
  EXPECT_EQ(text.text, "PLAY 2") << "enabling again keeps the game's text";
  g.setActive(false);
  world.frame(0.02f);
  // The label is inactive during this change, so the new text is due when it is enabled again. It
  // replaces the game's own text, since the language is no longer the one that text was written
  // under.
  Localization::instance().setCurrentLanguage(SystemLanguage::Spanish);
  g.setActive(true);
  world.frame(0.02f);
  EXPECT_EQ(text.text, "JUGAR") << "a change made while it was hidden shows when it is shown";
  world.scene().clear();
}

TEST_F(LocalizationTest, DropdownOptionsFollowTheLanguageAndKeepTheChoice) {
  platform::World world;
  platform::GameObject& g = world.scene().createObject("Som");
  auto& d = g.addComponent<platform::Dropdown>();
  d.addOptions({"Ligado", "Desligado"});
  d.setValueWithoutNotify(1);
  // The msgids stand in the same order as the options, one for each.
  g.addComponent<platform::LocalizedOptions>().msgids = {"Ligado", "Desligado"};
  world.frame(0.02f);
  Localization::instance().setCurrentLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(d.options[0].text, "Activado");
  EXPECT_EQ(d.options[1].text, "Desactivado");
  // The choice is an index, so 1 now means "Desactivado" where it meant "Desligado".
  EXPECT_EQ(d.value(), 1);
  world.scene().clear();
}
