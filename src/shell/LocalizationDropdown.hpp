#pragma once
#include <map>
#include <string>

#include "platform/i18n/SystemLanguage.hpp"
#include "platform/scene/Component.hpp"

// The language list: the dropdown on the same object lists the available languages, each by
// the name m_Languages gives it, and choosing one switches the interface language.
class LocalizationDropdown : public platform::Component {
 public:
  // The name each language is listed under; a language without one is listed by its own name.
  std::map<platform::SystemLanguage, std::string> m_Languages;

  void onStart() override;
  void onDestroy() override;

 private:
  int listener_ = 0;
};
