/*
 * Keeps each transform's local pose and the tree of parent links, and works out world values by
 * walking up towards the root. Setters store local values, converting world input through the
 * parent first, then call notifyChanged(), which marks cached matrices stale before it tells
 * listeners, so a listener that asks for a world pose gets the new one. Two caches save work: the
 * world matrix, rebuilt on demand, and listenedBelow(), which is trusted while a counter shared by
 * all transforms stands still.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"

namespace platform {

namespace {
// One slot for all transforms: muting a second listener unmutes the first, and null ends the
// muting.
TransformListener* g_muted = nullptr;
// Bumped whenever listeners or parents change anywhere; 0 is never current.
uint64_t g_listenersGeneration = 1;
}  // namespace

void Transform::listenersMoved() { ++g_listenersGeneration; }

bool Transform::listenedBelow() const {
  if (listenersGeneration_ == g_listenersGeneration) return listenedBelow_;
  bool any = !listeners_.empty();
  // Every child is asked (not stopping at the first listened one) so that each caches its answer.
  for (Transform* c : children_) any = c->listenedBelow() || any;
  listenedBelow_ = any;
  listenersGeneration_ = g_listenersGeneration;
  return any;
}

void Transform::invalidateWorldMatrices() {
  // Stopping here relies on everything below a stale transform being stale too, which holds
  // because localToWorldMatrix() validates the parents before the child.
  if (!worldValid_) return;
  worldValid_ = false;
  for (Transform* c : children_) c->invalidateWorldMatrices();
}

void Transform::setMutedListener(TransformListener* l) { g_muted = l; }

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  notifyChanged();
}

namespace {
// Rotations built by the math helpers are unit to float precision already; only drifted or
// hand-made ones are normalised (|length^2 - 1| under 1e-6 keeps the error below float noise).
Quat unitRotation(const Quat& q) {
  // A length of 1.00001 gives a square near 1.00002, so it is normalised; an error of one float
  // rounding step passes unchanged.
  float l2 = Quat::dot(q, q);
  return std::fabs(l2 - 1.0f) < 1e-6f ? q : q.normalized();
}
}  // namespace

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = unitRotation(q);
  notifyChanged();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  notifyChanged();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Multiplies local rotations instead of reading the matrix, so scale in the parents cannot
  // distort the result.
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies per axis and ignores rotation, so under a rotated, unevenly scaled hierarchy it is
  // an approximation.
  for (Transform* p = parent_; p; p = p->parent_) s = Vec3::scale(p->localScale_, s);
  return s;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().transformPoint(p) : p;
  notifyChanged();
}

void Transform::setRotation(const Quat& q) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  notifyChanged();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    localPosition_ = parent_->worldToLocalMatrix().transformPoint(p);
    localRotation_ = (parent_->rotation().inverse() * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  // One notice for both values, so no listener sees the new position with the old rotation.
  notifyChanged();
}

Mat4 Transform::localToWorldMatrix() const {
  if (worldValid_) return worldMatrix_;
  Mat4 m = Mat4::trs(localPosition_, localRotation_, localScale_);
  worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * m : m;
  worldValid_ = true;
  return worldMatrix_;
}

void Transform::rotate(const Vec3& e, bool worldSpace) {
  Quat q = Quat::euler(e);
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}

void Transform::translate(const Vec3& d, bool worldSpace) {
  // The local offset is turned but not scaled: (0, 0, 2) moves two world units along the
  // transform's own z axis, whatever its scale.
  setPosition(position() + (worldSpace ? d : transformDirection(d)));
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays and nobody is
  // notified.
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // The world pose must be read while the old parent is still linked.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Ancestors on both sides may now have a different answer from listenedBelow(), so this comes
  // before notifyChanged() relies on it.
  listenersMoved();
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->worldToLocalMatrix().transformPoint(wp);
      localRotation_ = (parent_->rotation().inverse() * wr).normalized();
      Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 becomes local 3; an axis where the parent's scale
      // is 0 takes the world scale as it is.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  owner_->onParentChanged();
  notifyChanged();
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name wins, with no backtracking: if only the second of two children
    // "A" holds "B", "A/B" gives null.
    for (Transform* c : cur->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

bool Transform::isChildOf(const Transform& other) const {
  // Starts at the transform itself, so it counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::addListener(TransformListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
  listenersMoved();
}

void Transform::removeListener(TransformListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
  listenersMoved();
}

void Transform::notifyChanged() {
  invalidateWorldMatrices();
  notifySubtree(*this);
}

void Transform::notifySubtree(Transform& origin) {
  // Indexed loops that reread the size stay valid when a callback adds a listener and the vector
  // reallocates.
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i] != g_muted) listeners_[i]->onTransformChanged(origin);
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->listenedBelow()) children_[i]->notifySubtree(origin);
}

}  // namespace platform
