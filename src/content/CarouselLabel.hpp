#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/i18n/Localization.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

// Names the item a carousel screen shows, in the player's language: `index` answers the
// screen's current index.
class CarouselLabel : public platform::Component {
 public:
  std::function<int()> index;
  std::vector<std::string> names;
  platform::Ref<platform::Text> text;

  void onLateUpdate() override {
    platform::Text* t = text.get();
    if (!t || !index) return;
    const int i = index();
    t->text = i >= 0 && i < static_cast<int>(names.size()) ? platform::tr(names[static_cast<size_t>(i)]) : "";
  }
};
