/*
 * Keeps an index into the options, mirrors it in the caption and opens a list of rows to choose
 * from. show() builds two objects under the canvas, a blocker over the whole canvas and the list
 * above it, whose rows point back here with their index. choose() sets the value and closes. list_
 * doubles as the open state, and hide() removes both objects, also when the dropdown is disabled
 * or destroyed.
 */
#include "platform/ui/Dropdown.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DropdownItem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

int Dropdown::clampIndex(int index) const {
  // std::clamp needs a low bound no greater than the high one, and an empty list would make the
  // high one -1. The 0 returned then names no option, which is why refreshShownValue() checks the
  // range again.
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
  // Clamped before the comparison: with three options, setValue(7) means 2, and is silent if 2 is
  // already chosen.
  index = clampIndex(index);
  if (index == value_) return;
  value_ = index;
  // The value and caption are both up to date before listeners run, so they may read either.
  refreshShownValue();
  onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
  value_ = clampIndex(index);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  // The index stays as it was, but it may now name an option where the list was empty before, so
  // the caption is refreshed.
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options.clear();
  value_ = 0;
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  caption->text = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? options[static_cast<size_t>(value_)].text
                                                                              : std::string();
}

void Dropdown::onStart() {
  Selectable::onStart();
  if (!captionText) {
    Transform& t = transform();
    for (int i = 0; i < t.childCount() && !captionText; ++i)
      captionText = t.child(i)->gameObject().getComponentInChildren<Text>(true);
  }
  // The options and value may have been set in any order before the start, so the index is checked
  // against the final list here, without notifying.
  value_ = clampIndex(value_);
  refreshShownValue();
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  // The list and blocker are children of the canvas, not of this object, so they would stay on
  // screen without this.
  hide();
}

void Dropdown::onDestroy() { hide(); }

bool Dropdown::isExpanded() const { return static_cast<bool>(list_.value); }

void Dropdown::onPointerClick(const PointerEvent&) {
  if (!interactable || !isActiveAndEnabled()) return;
  if (isExpanded())
    hide();
  else
    show();
}

void Dropdown::choose(int index) {
  // Choosing the current option again is silent in setValue(), but the list still closes.
  setValue(index);
  hide();
}

void Dropdown::hide() {
  if (GameObject* l = list_.value.get()) scene().destroy(*l);
  if (GameObject* b = blocker_.value.get()) scene().destroy(*b);
  // Cleared at once so that isExpanded() is false on return, whenever the scene carries out the
  // destruction.
  list_.value.reset();
  blocker_.value.reset();
}

void Dropdown::show() {
  if (isExpanded() || options.empty()) return;
  RectTransform* self = gameObject().getComponent<RectTransform>();
  Canvas* canvas = self ? self->canvas() : nullptr;
  if (!canvas) {
    log::warn("Dropdown \"{}\": not on a canvas, its list cannot open", gameObject().name);
    return;
  }
  GameObject& canvasObject = canvas->gameObject();
  const UiFrame cf = canvas->rootFrame();
  const float k = cf.scale.y;
  // The dropdown's corners in the canvas's frame, measured from its lower-left corner.
  const Rect r = self->rect();
  // The frame's lower-left corner relative to its pivot: (-640, -360) for a 1280 x 720 frame
  // pivoted at its centre.
  const Vec2 canvasMin{-cf.pivot.x * cf.size.x, -cf.pivot.y * cf.size.y};
  auto toCanvas = [&](Vec2 screen) {
    // Screen y grows downwards and canvas y upwards, hence the swapped subtraction. In a 1280 x
    // 720 frame at scale 1, the screen point (100, 50) becomes (100, 670).
    return Vec2{(screen.x - cf.origin.x) / k - canvasMin.x, (cf.origin.y - screen.y) / k - canvasMin.y};
  };
  const Vec2 bottomLeft = toCanvas({r.x, r.y + r.height});
  const Vec2 topLeft = toCanvas({r.x, r.y});
  const float width = r.width / k;
  const float rowHeight = itemHeight > 0 ? itemHeight : std::max(1.0f, r.height / k);
  const float listHeight = rowHeight * static_cast<float>(options.size());
  Text* caption = captionText.get();
  const float textSize = fontSize > 0 ? fontSize : caption ? caption->fontSize : 14.0f;

  Scene& sc = scene();
  // Made before the list so that the list follows it among the canvas's children and draws on top.
  GameObject& blocker = sc.createObject("Blocker", &canvasObject);
  blocker.addComponent<RectTransform>().stretch();
  Image& shade = blocker.addComponent<Image>();
  shade.color = Color::clear();
  DropdownItem& closer = blocker.addComponent<DropdownItem>();
  closer.dropdown = this;
  // Rows count from 0, so -1 sets the blocker's item apart from them.
  closer.index = -1;
  blocker_.value = &blocker;

  GameObject& list = sc.createObject("Dropdown List", &canvasObject);
  RectTransform& lrt = list.addComponent<RectTransform>();
  lrt.anchorMin = lrt.anchorMax = {0, 0};
  lrt.sizeDelta = {width, listHeight};
  // Below the dropdown when the list fits there, above it otherwise.
  if (bottomLeft.y - listHeight >= 0 || topLeft.y + listHeight > cf.size.y) {
    // Hangs from the dropdown's lower edge. This branch is also taken when the list fits on
    // neither side.
    lrt.pivot = {0, 1};
    lrt.anchoredPosition = bottomLeft;
  } else {
    // Grows up from the upper edge. With edges at 100 and 130, a list 200 high and a canvas 720
    // high, 100 - 200 is below 0 while 130 + 200 fits, so it opens here.
    lrt.pivot = {0, 0};
    lrt.anchoredPosition = topLeft;
  }
  list.addComponent<Image>().color = listColor;
  list_.value = &list;

  for (size_t i = 0; i < options.size(); ++i) {
    GameObject& item = sc.createObject("Item " + std::to_string(i) + ": " + options[i].text, &list);
    RectTransform& irt = item.addComponent<RectTransform>();
    // Anchored along the list's top edge, so a width delta of 0 means the full list width. With
    // rows 30 high, row 2 sits at -60.
    irt.anchorMin = {0, 1};
    irt.anchorMax = {1, 1};
    irt.pivot = {0.5f, 1};
    irt.anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
    irt.sizeDelta = {0, rowHeight};
    Image& back = item.addComponent<Image>();
    back.color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
    DropdownItem& di = item.addComponent<DropdownItem>();
    di.dropdown = this;
    di.index = static_cast<int>(i);

    GameObject& label = sc.createObject("Item Label", &item);
    label.addComponent<RectTransform>().stretch().setOffsets({rowHeight * 0.3f, 0}, {-rowHeight * 0.3f, 0});
    Text& t = label.addComponent<Text>();
    t.text = options[i].text;
    t.color = itemTextColor;
    t.fontSize = textSize;
    t.alignment = TextAlign::MiddleLeft;
    t.wordWrap = false;
    // The label lies over its row, so it must not take the pointer from the row's own image and
    // item.
    t.raycastTarget = false;
  }
}

}  // namespace platform
