#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace platform {

// Keeps the options of the Dropdown on its object in the player's language: one msgid per
// option, shown translated, again whenever the language changes; the chosen option stays.
class LocalizedOptions : public Component {
 public:
  std::vector<std::string> msgids;

  void onEnable() override;
  void onDisable() override;
  void refresh();

 private:
  int listener_ = 0;
};

}  // namespace platform
