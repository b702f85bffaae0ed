/*
 * Creates a child object and gives it a RectTransform laid out from the arguments.
 */
#include "platform/ui/UiElement.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

GameObject& uiElement(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                      Vec2 pivot) {
  GameObject& g = scene.createObject(name, &parent);
  auto& rt = g.addComponent<RectTransform>();
  // Equal anchors span nothing, so sizeDelta alone is the element's size.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return g;
}

}  // namespace platform
