#pragma once
#include <string_view>

namespace platform {

// Languages by the numbers the game stores ("GameLanguage"). Unknown (42) is the catch-all:
// no particular language.
enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};

inline constexpr int kSystemLanguageCount = 43;

// The English name ("Portuguese"); "Unknown" for the catch-all and for numbers out of range.
std::string_view languageName(SystemLanguage language);
// The gettext catalogue folder of a language ("pt_BR", "en", "es"...); empty for the catch-all.
std::string_view catalogueCode(SystemLanguage language);
// The language of a POSIX locale name ("pt_BR.UTF-8", "es", "en_GB"); Unknown when none matches.
SystemLanguage languageOfLocale(std::string_view locale);

}  // namespace platform
