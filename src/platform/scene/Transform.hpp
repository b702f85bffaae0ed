#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Mat4.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"

namespace platform {

class GameObject;
class Transform;

// Told when a transform or one of its parents moves (the physics layer keeps bodies in step).
class TransformListener {
 public:
  virtual ~TransformListener() = default;
  virtual void onTransformChanged(Transform& changed) = 0;
};

// Position, rotation and scale of a GameObject relative to its parent, and its place in the
// hierarchy. World values are derived from the parents on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(Quat::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  // Points take position, rotation and scale; directions only rotation; vectors rotation and scale.
  Vec3 transformPoint(const Vec3& p) const { return localToWorldMatrix().transformPoint(p); }
  Vec3 inverseTransformPoint(const Vec3& p) const { return worldToLocalMatrix().transformPoint(p); }
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return rotation().inverse() * d; }
  Vec3 transformVector(const Vec3& v) const { return localToWorldMatrix().transformVector(v); }
  Vec3 inverseTransformVector(const Vec3& v) const { return worldToLocalMatrix().transformVector(v); }
  void rotate(const Vec3& eulerDeg, bool worldSpace = false);
  void translate(const Vec3& d, bool worldSpace = false);
  void lookAt(const Vec3& target, const Vec3& up = Vec3::up());

  Transform* parent() const { return parent_; }
  Transform* root();
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  // A descendant by "Child/Grandchild" path; nullptr when absent.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  bool isChildOf(const Transform& other) const;

  void addListener(TransformListener* l);
  void removeListener(TransformListener* l);
  // While a listener writes a pose back (a body after its step) it is not told of it.
  static void setMutedListener(TransformListener* l);

 private:
  friend class GameObject;
  friend class Scene;
  void notifyChanged();
  void notifySubtree(Transform& origin);
  // Marks the cached world matrices of this transform and everything under it stale.
  void invalidateWorldMatrices();
  // Whether this transform or one below it has a listener: change notices skip the rest (most
  // of a rider's bones and a bike's bodywork listen to nothing).
  bool listenedBelow() const;
  // Any listener added or removed, or any change of parent, anywhere.
  static void listenersMoved();

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<TransformListener*> listeners_;
  // localToWorldMatrix() as last worked out: bones and parts deep in a hierarchy ask for their
  // world pose many times between changes. A valid matrix always has valid parents above it,
  // so a stale transform has only stale ones below it.
  mutable Mat4 worldMatrix_{};
  mutable bool worldValid_ = false;
  // listenedBelow() as worked out while listenersGeneration_ was the current one.
  mutable uint64_t listenersGeneration_ = 0;
  mutable bool listenedBelow_ = false;
};

}  // namespace platform
