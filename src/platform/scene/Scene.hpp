#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

class World;

// Every object of the running game: the loaded scene's and those kept across loads.
// Lifecycle points (World.hpp): components attached while a scene is built, or by game code,
// get onCreate and onEnable at the next lifecycle flush (the start of the next frame, or right
// away for a copied template). A destroy request takes effect at once for the frame calls and
// the lookups (the object gets no more onUpdate and the like, and finds skip it); its Refs stay
// valid until the end of the frame, where onDisable and onDestroy run and it is freed.
class Scene {
 public:
  explicit Scene(World& world);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World& world() const { return *world_; }

  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` and its descendants with their components; Refs inside the copy
  // that pointed into the original point into the copy. The copy's lifecycle starts at once.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Destroys after `seconds` of game time.
  void destroy(GameObject& object, double seconds);
  // Keeps a root object (and its descendants) alive when another scene is loaded.
  void dontDestroyOnLoad(GameObject& object);

  // Components on active objects, enabled or not (a disabled component is still the object's
  // part, as a bike whose simulation is switched off while parked); with includeInactive those
  // of inactive objects too. Components of objects whose destroy is pending are never found.
  // Callers that act only through enabled components (renderers, lights) check enabled().
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : all_)
      if (c && !c->destroyed_ && !c->dying_ && (includeInactive || c->gameObject().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : all_)
      if (c && !c->destroyed_ && !c->dying_ && (includeInactive || c->gameObject().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // Active objects only, as the game expects of a lookup by tag or name.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  // By name, or by a "Root/Child" path from a root object.
  GameObject* find(std::string_view nameOrPath) const;
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return objects_.size(); }

  // Called by World in the frame's order.
  void flushLifecycle();
  void runStarts();
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  void runGui();
  void applyDestroys();
  // Destroys every object not kept across loads, at once.
  void unloadNonPersistent();
  // Destroys every object, persistent ones too, at once (the game is closing).
  void clear() { destroyAll(); }

 private:
  friend class GameObject;
  friend class Component;
  void registerComponent(Component& c);
  void createAndEnable(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void activationChanged(GameObject& g, bool nowActive);
  template <class Call>
  void dispatch(std::vector<Component*>& list, Call call);
  void markDestroy(GameObject& g);
  void markSubtree(GameObject& g);
  void destroyNow(GameObject& g);
  void removeDead();
  void destroyAll();
  std::vector<GameObject*> liveRoots() const;

  World* world_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> all_;  // creation order
  std::vector<Component*> pending_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> fixed_, update_, late_, gui_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool dead_ = false;
};

}  // namespace platform
