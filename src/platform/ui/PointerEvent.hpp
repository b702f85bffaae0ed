#pragma once
#include "platform/core/Vec2.hpp"

namespace platform {

// What a UI element hears of a pointer (Component::onPointerDown/Up/Drag/Click). Positions are
// screen pixels from the top-left corner, y downwards; RectTransform::screenPointToLocalPoint
// turns them into an element's own frame.
struct PointerEvent {
  int pointerId = 0;   // the finger id; -1 is the mouse's left button
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // movement since this pointer's previous event
  Vec2 pressPosition;  // where it went down
};

}  // namespace platform
