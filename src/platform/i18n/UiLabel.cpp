/*
 * Builds a text label on a new child object stretched over its parent.
 */
#include "platform/i18n/UiLabel.hpp"

#include "platform/i18n/LocalizedText.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

Text& uiLabel(Scene& scene, GameObject& parent, const std::string& msgid, float fontSize, TextAlign align, float inset,
              const std::string& name) {
  GameObject& g = scene.createObject(name.empty() ? parent.name + " texto" : name, &parent);
  g.addComponent<RectTransform>().stretch(inset);
  auto& t = g.addComponent<Text>();
  // Without a msgid no LocalizedText is added, so a language change does not overwrite what the
  // game wrote.
  if (!msgid.empty()) localize(t, msgid);
  t.fontSize = fontSize;
  t.alignment = align;
  // Keeps the label from being hit in place of the control it lies on.
  t.raycastTarget = false;
  return t;
}

}  // namespace platform
