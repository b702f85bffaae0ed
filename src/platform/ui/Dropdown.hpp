#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Signal.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Transient.hpp"

namespace platform {

class GameObject;

// A control showing one of several options. A click opens a list of the options over the
// canvas; choosing one sets `value` and closes it; a click beside the list closes it.
// onValueChanged fires once for each change of the value, with the new index.
class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
    TexturePtr image;
  };
  std::vector<OptionData> options;
  Ref<Text> captionText;  // shows the chosen option; the first Text below this object when unset
  Signal<int> onValueChanged;

  // The list's look. Sizes in frame units of the canvas.
  float itemHeight = 0;  // 0: the dropdown's own height
  float fontSize = 0;    // 0: the caption's size (14 without a caption)
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{0.85f, 0.85f, 0.85f, 1};
  Color itemTextColor{0.196f, 0.196f, 0.196f, 1};

  int value() const { return value_; }
  // Limited to the options; fires onValueChanged when the value changes.
  void setValue(int index);
  void setValueWithoutNotify(int index);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();
  void refreshShownValue();

  bool isExpanded() const;
  void show();
  void hide();

  void onStart() override;
  void onDisable() override;
  void onDestroy() override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  friend class DropdownItem;
  void choose(int index);
  int clampIndex(int index) const;
  int value_ = 0;
  Transient<Ref<GameObject>> list_;
  Transient<Ref<GameObject>> blocker_;
};

}  // namespace platform
