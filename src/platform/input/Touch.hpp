#pragma once
#include "platform/core/Vec2.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as a frame sees it. Positions are pixels of the drawable area from
// its top-left corner, y downwards (as Canvas2D and RectTransform::rect() use them).
struct Touch {
  int fingerId = 0;  // the lowest id free when the finger went down (0, 1, ...); -1 is the mouse
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame, pixels
  Vec2 pressPosition;  // where the finger went down
};

}  // namespace platform
