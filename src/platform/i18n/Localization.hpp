#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/MoCatalogue.hpp"
#include "platform/i18n/SystemLanguage.hpp"
#include "platform/ui/Signal.hpp"

namespace platform {

// The interface language of the whole process: the ordered list of languages the game ships,
// the current one, an event when it changes, and the translation of a text. Source texts are
// Brazilian Portuguese; each other language is a gettext catalogue
// <catalogues>/<code>/LC_MESSAGES/empina.mo (compiled from po/ at build time). A text without a
// translation shows as written. The game starts in the system's language when it ships it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else in Portuguese. Main thread only.
class Localization {
 public:
  static Localization& instance();

  // Where the catalogues live: $EMPINA_LOCALE when set, else share/locale beside an installed
  // game's bin/ folder, else the build's folder.
  static std::filesystem::path defaultCatalogueDir();
  void setCatalogueDir(std::filesystem::path dir);

  // Pretends no language was ever chosen: Portuguese, the shipped list, catalogues reloaded
  // from the default folder and no listeners (start-up and tests).
  void reset();

  const std::vector<SystemLanguage>& availableLanguages() const { return available_; }
  void setAvailableLanguages(std::vector<SystemLanguage> languages);
  // Position in the available list, or -1.
  int indexOf(SystemLanguage language) const;

  SystemLanguage currentLanguage() const { return current_; }
  // A language outside the available list is refused with a warning. A change fires
  // languageChanged(previous, now) after the catalogue is loaded.
  void setCurrentLanguage(SystemLanguage language);
  Signal<SystemLanguage, SystemLanguage> languageChanged;

  // The text in the current language.
  std::string translate(std::string_view msgid) const;
  // The language's own name for itself ("Português (Brasil)", "English", "Español").
  std::string nativeName(SystemLanguage language) const;

 private:
  Localization();
  void loadCatalogue();

  std::filesystem::path dir_;
  std::vector<SystemLanguage> available_;
  SystemLanguage current_ = SystemLanguage::Portuguese;
  MoCatalogue catalogue_;
};

// The one call a screen needs: the text in the player's language.
inline std::string tr(std::string_view msgid) { return Localization::instance().translate(msgid); }

}  // namespace platform

namespace platform {
// Marks a text for the catalogues where it is stored untranslated and translated later
// (a label made by a helper that localises it).
constexpr const char* N_(const char* msgid) { return msgid; }
}  // namespace platform
