/*
 * Holds the process's current language and swaps the catalogue that translations come from. At
 * start-up the environment picks the language and the catalogue folder, then loadCatalogue() fills
 * the catalogue; later language changes go through setCurrentLanguage(), which reloads and then
 * tells the listeners. translate() falls back to the msgid itself, which is why Portuguese works
 * with an empty catalogue.
 */
#include "platform/i18n/Localization.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/core/Log.hpp"

#ifndef EMPINA_LOCALE_DIR
#define EMPINA_LOCALE_DIR "locale"
#endif

namespace platform {

namespace {
// The languages the game ships, in the order the language list shows them.
const std::vector<SystemLanguage> kShipped{SystemLanguage::Portuguese, SystemLanguage::English,
                                           SystemLanguage::Spanish};
constexpr const char* kDomain = "empina";
}  // namespace

Localization& Localization::instance() {
  static Localization l;
  return l;
}

// The language the player's system asks for, when the game ships it.
static SystemLanguage systemLanguage(const std::vector<SystemLanguage>& available) {
  // The first variable with a value normally decides. LANGUAGE may be a colon-separated list, of
  // which only the first entry is read: "es:en" is taken as "es".
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string_view first(value);
    first = first.substr(0, first.find(':'));
    const SystemLanguage l = languageOfLocale(first);
    if (std::find(available.begin(), available.end(), l) != available.end()) return l;
    // Only a LANGUAGE value that names no known language lets the search go on. LC_ALL=C therefore
    // ends it with Portuguese even when LANG is en_US.
    if (l != SystemLanguage::Unknown || std::string_view(var) != "LANGUAGE") break;
  }
  return SystemLanguage::Portuguese;
}

// loadCatalogue() reads dir_ and current_, so both are set in the initialiser list first.
Localization::Localization() : dir_(defaultCatalogueDir()), available_(kShipped), current_(systemLanguage(kShipped)) {
  loadCatalogue();
}

std::filesystem::path Localization::defaultCatalogueDir() {
  if (const char* env = std::getenv("EMPINA_LOCALE"); env && *env) return env;
  // An installed game keeps its catalogues in share/locale beside its bin/ folder.
  std::error_code ec;
  // The link leads to the running program, so x/bin/game looks in x/share/locale; if it cannot be
  // read, the build's folder is used.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "locale";
    // The English catalogue stands for the whole folder: without it the folder is not taken as an
    // installation.
    if (std::filesystem::exists(installed / "en" / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ec))
      return installed;
  }
  return EMPINA_LOCALE_DIR;
}

void Localization::setCatalogueDir(std::filesystem::path dir) {
  // Reloads for the current language without firing languageChanged.
  dir_ = std::move(dir);
  loadCatalogue();
}

void Localization::reset() {
  languageChanged.removeAllListeners();
  available_ = kShipped;
  // Set directly, so no event fires, and Portuguese needs nothing loaded beyond the cleared
  // catalogue.
  current_ = SystemLanguage::Portuguese;
  dir_ = defaultCatalogueDir();
  catalogue_.clear();
}

void Localization::setAvailableLanguages(std::vector<SystemLanguage> languages) {
  // Leaves current_ as it is, even when the new list does not contain it.
  available_ = std::move(languages);
}

int Localization::indexOf(SystemLanguage language) const {
  auto it = std::find(available_.begin(), available_.end(), language);
  return it == available_.end() ? -1 : static_cast<int>(it - available_.begin());
}

void Localization::setCurrentLanguage(SystemLanguage language) {
  if (indexOf(language) < 0) {
    log::warn("Language {} ({}) is not one the game ships; keeping {}", static_cast<int>(language),
              languageName(language), languageName(current_));
    return;
  }
  // Choosing the current language again neither reloads the catalogue nor wakes the listeners.
  if (language == current_) return;
  const SystemLanguage previous = current_;
  current_ = language;
  // Must come before the event, because listeners call tr() and would otherwise fetch texts of the
  // previous language.
  loadCatalogue();
  log::info("Language: {}", languageName(language));
  languageChanged.invoke(previous, language);
}

void Localization::loadCatalogue() {
  // Cleared first, so a failed load shows Portuguese and not the language before.
  catalogue_.clear();
  // Portuguese is the language the texts are written in.
  if (current_ == SystemLanguage::Portuguese) return;
  const auto file = dir_ / std::string(catalogueCode(current_)) / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
  std::string error;
  if (!catalogue_.load(file, error))
    log::warn("No translations for {} ({}); texts stay in Portuguese", languageName(current_), error);
}

std::string Localization::translate(std::string_view msgid) const {
  if (const std::string* t = catalogue_.find(msgid)) return *t;
  return std::string(msgid);
}

std::string Localization::nativeName(SystemLanguage language) const {
  switch (language) {
    case SystemLanguage::Portuguese: return "Português (Brasil)";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Spanish: return "Español";
    default: return std::string(languageName(language));
  }
}

}  // namespace platform
