#pragma once
#include <string>

#include "platform/render/Canvas2D.hpp"

namespace platform {

class GameObject;
class Scene;
class Text;

// A label on a new child of `parent` that fills it, inset by `inset` canvas units on every
// side: `msgid` in the player's language, following language changes (an empty one leaves the
// text for the game to fill in). Not a touch target. The child is named `name`, or
// "<parent's name> texto".
Text& uiLabel(Scene& scene, GameObject& parent, const std::string& msgid, float fontSize,
              TextAlign align = TextAlign::MiddleCenter, float inset = 6, const std::string& name = {});

}  // namespace platform
