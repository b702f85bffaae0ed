#pragma once

namespace platform::detail {

struct BodyState;
struct ColliderState;

// What a Bullet collision object stands for; stored as its user pointer. A body's object has
// `body` set; a collider's own object (static, trigger) has `collider` set.
struct ObjectTag {
  BodyState* body = nullptr;
  ColliderState* collider = nullptr;
};

}  // namespace platform::detail
