#pragma once
#include <string>

#include "platform/scene/Component.hpp"

namespace platform {

class Text;

// Keeps the Text on its object in the player's language: the label shows the translation of
// `msgid`, again whenever the language changes (also while it was disabled). Game code that
// writes the text itself keeps its text until the language changes.
class LocalizedText : public Component {
 public:
  std::string msgid;

  void onEnable() override;
  void onDisable() override;
  void refresh();

 private:
  int listener_ = 0;
  friend void localize(Text& text, std::string msgid);
  int shownLanguage_ = -1;
};

// Adds a LocalizedText for `msgid` to the object of `text` and shows it at once.
void localize(Text& text, std::string msgid);

}  // namespace platform
