#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.hpp"
#include "platform/scene/Sequence.hpp"

namespace platform {

class GameObject;
class Transform;
class Scene;
class World;
struct Time;
struct Collision;
class Collider;
struct PointerEvent;

namespace detail {
enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kGui = 8 };
template <class T>
unsigned hooksOf();
}  // namespace detail

// Base of every behaviour attached to a GameObject. The scene calls the lifecycle hooks below
// in the order of the frame (see World.hpp); an inactive object's components get none of them.
// onStart runs once, at the first enable, before the first onUpdate or onFixedUpdate.
// Components are copied when a template object is copied: copy constructors must copy
// settings and Refs, never runtime handles.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_), cloner_(o.cloner_) {}
  ~Component() override = default;

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onFixedUpdate() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onGui() {}
  virtual void onDestroy() {}
  virtual void onContactEnter(const Collision&) {}
  virtual void onContactStay(const Collision&) {}
  virtual void onContactExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  World& world() const;
  const Time& time() const { return *time_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled, on an active object, and neither it nor its object is to be destroyed.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool isDestroyPending() const { return destroyed_; }

  // Runs the first part of `s` now, the rest at the waits it names.
  void startSequence(Sequence s);
  // Calls fn once after `seconds` of game time, unless this component's object is destroyed first.
  void invokeAfter(double seconds, std::function<void()> fn);

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend unsigned detail::hooksOf();

  GameObject* owner_ = nullptr;
  const Time* time_ = nullptr;  // the world's clock, read by most hooks every frame
  bool enabled_ = true;
  bool registered_ = false;  // the scene has taken it into its lifecycle
  bool created_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;       // destroy requested: no more calls
  bool dying_ = false;           // its object's destroy was requested: no more calls
  bool destroyedCalled_ = false;
  bool componentDead_ = false;   // to be freed at the end of the frame
  unsigned hooks_ = 0;
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
};

namespace detail {
template <class T>
unsigned hooksOf() {
  unsigned h = 0;
  if (!std::is_same_v<decltype(&T::onFixedUpdate), decltype(&Component::onFixedUpdate)>) h |= kFixedUpdate;
  if (!std::is_same_v<decltype(&T::onUpdate), decltype(&Component::onUpdate)>) h |= kUpdate;
  if (!std::is_same_v<decltype(&T::onLateUpdate), decltype(&Component::onLateUpdate)>) h |= kLateUpdate;
  if (!std::is_same_v<decltype(&T::onGui), decltype(&Component::onGui)>) h |= kGui;
  return h;
}
}  // namespace detail

}  // namespace platform
