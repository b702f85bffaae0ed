#pragma once
#include <string>

#include "platform/core/Vec2.hpp"

namespace platform {

class GameObject;
class Scene;

// A new interface element under `parent`, anchored at one point of it: `anchor` is that point
// (0..1 across the parent, y up), `pos` the offset of the element's pivot from it and `size` the
// element's size, both in canvas units; `pivot` is the pivot's place across the element (0..1).
GameObject& uiElement(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                      Vec2 pivot = {0.5f, 0.5f});

}  // namespace platform
