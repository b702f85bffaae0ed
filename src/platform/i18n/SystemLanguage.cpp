/*
 * Maps language numbers to names and catalogue codes through one table, and searches the same
 * table in the other direction to turn a POSIX locale name into a language.
 */
#include "platform/i18n/SystemLanguage.hpp"

#include <array>

namespace platform {

namespace {
struct Entry {
  std::string_view name;
  std::string_view code;
};
// The position in the table is the enum's number, so both must keep the same order and Unknown
// must stay last.
constexpr std::array<Entry, kSystemLanguageCount> kLanguages{{
    {"Afrikaans", "af"}, {"Arabic", "ar"}, {"Basque", "eu"}, {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"}, {"Chinese", "zh"}, {"Czech", "cs"}, {"Danish", "da"}, {"Dutch", "nl"},
    {"English", "en"}, {"Estonian", "et"}, {"Faroese", "fo"}, {"Finnish", "fi"}, {"French", "fr"},
    {"German", "de"}, {"Greek", "el"}, {"Hebrew", "he"}, {"Hungarian", "hu"}, {"Icelandic", "is"},
    {"Indonesian", "id"}, {"Italian", "it"}, {"Japanese", "ja"}, {"Korean", "ko"}, {"Latvian", "lv"},
    {"Lithuanian", "lt"}, {"Norwegian", "nb"}, {"Polish", "pl"}, {"Portuguese", "pt_BR"}, {"Romanian", "ro"},
    {"Russian", "ru"}, {"Serbo-Croatian", "sh"}, {"Slovak", "sk"}, {"Slovenian", "sl"}, {"Spanish", "es"},
    {"Swedish", "sv"}, {"Thai", "th"}, {"Turkish", "tr"}, {"Ukrainian", "uk"}, {"Vietnamese", "vi"},
    {"Chinese (Simplified)", "zh_CN"}, {"Chinese (Traditional)", "zh_TW"}, {"Unknown", ""},
}};

const Entry& entryOf(SystemLanguage language) {
  const int i = static_cast<int>(language);
  // A number outside the enum, such as -1 or 99, reads the last row, Unknown.
  return kLanguages[static_cast<size_t>(i >= 0 && i < kSystemLanguageCount ? i : kSystemLanguageCount - 1)];
}
}  // namespace

std::string_view languageName(SystemLanguage language) { return entryOf(language).name; }
std::string_view catalogueCode(SystemLanguage language) { return entryOf(language).code; }

SystemLanguage languageOfLocale(std::string_view locale) {
  // Drops the encoding and the modifier: "pt_BR.UTF-8" becomes "pt_BR" and "ca_ES@valencia"
  // becomes "ca_ES".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::Unknown;
  // The whole name first (zh_CN), then the language alone (pt_PT reads as Portuguese).
  for (int pass = 0; pass < 2; ++pass) {
    const std::string_view want = pass == 0 ? locale : locale.substr(0, locale.find('_'));
    // Leaves out the last row, Unknown, which is the answer when nothing matches.
    for (int i = 0; i < kSystemLanguageCount - 1; ++i) {
      std::string_view code = kLanguages[static_cast<size_t>(i)].code;
      // Cut on both sides, so "pt" finds "pt_BR". "zh_HK" matches three rows as "zh", and the
      // first of them, plain Chinese, wins.
      if (pass == 1) code = code.substr(0, code.find('_'));
      if (code == want) return static_cast<SystemLanguage>(i);
    }
  }
  return SystemLanguage::Unknown;
}

}  // namespace platform
