/*
 * Owns the game objects and takes their components from creation to freeing. New components wait
 * in pending_ until flushLifecycle puts them in the per-frame lists and runs onCreate and
 * onEnable; the run functions then walk those lists. Destruction has two stages: the destroy calls
 * flag and queue, then applyDestroys makes the final calls and removeDead frees the memory. The
 * raw pointers in the lists and batches depend on that split, because game code called in the
 * middle of a pass may add or destroy objects.
 */
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/scene/SequenceRunner.hpp"
#include "platform/scene/World.hpp"

namespace platform {

Scene::Scene(World& world) : world_(&world) {}

Scene::~Scene() { destroyAll(); }

void Scene::destroyAll() {
  // Objects made by onDestroy code while tearing down are torn down too, a few rounds deep.
  for (int round = 0; !objects_.empty(); ++round) {
    if (round == 8) {
      log::error("Objects kept being made while the scene was torn down; {} freed without their calls",
                 objects_.size());
      // With created_ cleared, destroyNow skips onDestroy for these components, so that call can
      // make no further objects.
      for (auto& g : objects_)
        for (auto& c : g->components_) c->created_ = false;
    }
    for (GameObject* g : liveRoots())
      if (!g->dead_) destroyNow(*g);
    // Every object goes here anyway, so waiting requests no longer matter; objects made during
    // this round are taken by the next one.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    removeDead();
  }
  all_.clear();
  pending_.clear();
}

// Returns a snapshot, because onDisable and onDestroy code may grow objects_ while a caller walks
// the result. Unlike roots(), it includes objects whose destroy is pending.
std::vector<GameObject*> Scene::liveRoots() const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (!g->transform().parent() && !g->dead_) out.push_back(g.get());
  return out;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& g = *objects_.back();
  if (parent) g.transform().setParent(&parent->transform(), false);
  return g;
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
  // Preorder list of the template's objects, with each one's parent index.
  std::vector<const GameObject*> nodes;
  std::vector<int> parentIndex;
  // Children are pushed last to first so that they pop in order. For A with children B and C, and
  // D under B, nodes becomes A, B, D, C and parentIndex -1, 0, 1, 0.
  std::vector<std::pair<const GameObject*, int>> stack{{&original, -1}};
  while (!stack.empty()) {
    auto [g, p] = stack.back();
    stack.pop_back();
    int idx = static_cast<int>(nodes.size());
    nodes.push_back(g);
    parentIndex.push_back(p);
    for (int i = g->transform().childCount() - 1; i >= 0; --i)
      stack.push_back({&g->transform().child(i)->gameObject(), idx});
  }

  std::vector<GameObject*> copies;
  std::vector<std::vector<std::unique_ptr<Component>>> comps(nodes.size());
  {
    // All slots are reserved before the first copy is made, so a Ref in the first object to
    // something on the last one can already be redirected. The scope closes before onCreate and
    // onEnable run, since it would redirect their Ref copies too.
    detail::CloneScope scope;
    for (const GameObject* g : nodes) {
      scope.reserve(*g);
      for (auto& c : g->components_)
        if (!c->destroyed_ && c->cloner_) scope.reserve(*c);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
      objects_.push_back(std::make_unique<GameObject>(*this, GameObject::CopyOf{*nodes[i]}));
      copies.push_back(objects_.back().get());
      for (auto& c : nodes[i]->components_) {
        if (c->destroyed_) continue;
        if (c->cloner_)
          comps[i].push_back(c->cloner_(*c));
        else
          log::warn("Copy of '{}' leaves out a component that cannot be copied ({})", nodes[i]->name,
                    typeid(*c).name());
      }
    }
  }
  // Preorder puts a parent before its children, so the parent copy's activeInHierarchy_ is already
  // final when a child reads it.
  for (size_t i = 0; i < nodes.size(); ++i) {
    GameObject& copy = *copies[i];
    // Hierarchy first (quietly: activity is settled below), then components.
    Transform* p = parentIndex[i] >= 0 ? &copies[static_cast<size_t>(parentIndex[i])]->transform() : parent;
    if (p) {
      copy.transform_.parent_ = p;
      p->children_.push_back(&copy.transform_);
      Transform::listenersMoved();
    }
    copy.activeInHierarchy_ = copy.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  }
  for (size_t i = 0; i < nodes.size(); ++i)
    for (auto& c : comps[i]) copies[i]->attach(std::move(c));
  if (!parent) {
    // A root copy keeps the template's world pose.
    copies.front()->transform_.localPosition_ = original.transform().position();
    copies.front()->transform_.localRotation_ = original.transform().rotation();
    copies.front()->transform_.localScale_ = original.transform().lossyScale();
  }
  // The links and the pose were written straight into the fields, so world matrices have to be
  // invalidated before game code reads them.
  copies.front()->transform_.invalidateWorldMatrices();
  // This empties the whole of pending_, so components of other objects waiting there are handled
  // now as well.
  flushLifecycle();
  return *copies.front();
}

// The pose is set after the inner call has flushed the lifecycle, so onCreate and onEnable run
// with the template's world pose.
GameObject& Scene::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
  GameObject& g = instantiate(original, nullptr);
  g.transform().setPositionAndRotation(position, rotation);
  return g;
}

void Scene::destroy(GameObject& object) {
  if (object.dead_) return;
  markDestroy(object);
}

// Unlike destroying an object, this runs onDisable at once; onDestroy and the freeing wait for
// applyDestroys, so the pointer stays valid until then.
void Scene::destroy(Component& c) {
  if (c.destroyed_) return;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  c.destroyed_ = true;
  componentDestroyQueue_.push_back(&c);
}

// Holding a Ref instead of a pointer turns the call into a no-op if the object has died in the
// meantime. No owner is passed, so the runner does not tie the call to a component.
void Scene::destroy(GameObject& object, double seconds) {
  Ref<GameObject> ref(&object);
  world_->sequences().invokeAfter(seconds, nullptr, [this, ref] {
    if (GameObject* g = ref.get()) destroy(*g);
  });
}

// The flag goes on the root because unloadNonPersistent looks only at roots; calling this on a
// child therefore keeps its whole tree.
void Scene::dontDestroyOnLoad(GameObject& object) {
  if (Transform* r = object.transform().root(); r) r->gameObject().persistent_ = true;
}

// The first match in creation order wins; nullptr when there is none.
GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& g : objects_)
    if (g->activeInHierarchy_ && !g->destroyPending_ && g->tag == tag) return g.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (g->activeInHierarchy_ && !g->destroyPending_ && g->tag == tag) out.push_back(g.get());
  return out;
}

// A path is split at its first slash: "/Hud/Bar" becomes "Hud/Bar", then root "Hud" and the rest
// "Bar". If one root of that name has no active match, the next root of the same name is tried.
GameObject* Scene::find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& g : objects_)
      if (g->activeInHierarchy_ && !g->destroyPending_ && g->name == nameOrPath) return g.get();
    return nullptr;
  }
  if (slash == 0) return find(nameOrPath.substr(1));  // "/Root/Child": the same, from the roots
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (auto& g : objects_)
    if (!g->transform().parent() && g->name == rootName && !g->destroyPending_ && g->activeInHierarchy_)
      if (Transform* t = g->transform().find(nameOrPath.substr(slash + 1)))
        if (t->gameObject().activeInHierarchy_) return &t->gameObject();
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (!g->transform().parent() && !g->destroyPending_) out.push_back(g.get());
  return out;
}

// The component is in all_ from now on, so type lookups can return it before its onCreate has run.
void Scene::registerComponent(Component& c) {
  all_.push_back(&c);
  pending_.push_back(&c);
}

// The swap lets callbacks register more components without disturbing the walk; the outer loop
// picks those up. A nested call from instantiate works on the new pending_ and finishes it before
// the rest of the outer batch.
void Scene::flushLifecycle() {
  while (!pending_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pending_);
    for (Component* c : batch) {
      if (c->destroyed_ || c->registered_) continue;
      // Components of inactive objects join the frame lists too, just once; dispatch passes over
      // them until enableCalled_ is set, and activationChanged creates them later.
      c->registered_ = true;
      if (c->hooks_ & detail::kFixedUpdate) fixed_.push_back(c);
      if (c->hooks_ & detail::kUpdate) update_.push_back(c);
      if (c->hooks_ & detail::kLateUpdate) late_.push_back(c);
      if (c->hooks_ & detail::kGui) gui_.push_back(c);
      if (c->owner_->activeInHierarchy_) createAndEnable(*c);
    }
  }
}

void Scene::createAndEnable(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  // Checked after onCreate, which may itself have disabled or destroyed the component or
  // deactivated its object. A disabled component still gets onCreate.
  if (c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy_) enableComponent(c);
}

// The flag is set before the callback, so a nested enable does nothing. Enable, disable, enable
// before the first start queues the component twice, but started_ limits it to one onStart.
void Scene::enableComponent(Component& c) {
  if (c.enableCalled_ || !c.created_) return;
  c.enableCalled_ = true;
  if (!c.started_) startQueue_.push_back(&c);
  c.onEnable();
}

void Scene::disableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.onDisable();
}

// Walks a copy of the list, as callbacks may add components. Those not yet registered are left to
// flushLifecycle.
void Scene::activationChanged(GameObject& g, bool nowActive) {
  std::vector<Component*> comps;
  for (auto& c : g.components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->registered_ || c->destroyed_) continue;
    if (nowActive)
      createAndEnable(*c);
    else
      disableComponent(*c);
  }
}

void Scene::runStarts() {
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    for (Component* c : batch) {
      // A component disabled before its turn drops out here; enableComponent queues it again,
      // since started_ is still false.
      if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->onStart();
    }
  }
}

void Scene::runFixedUpdate() { dispatch(fixed_, [](Component* c) { c->onFixedUpdate(); }); }
void Scene::runUpdate() { dispatch(update_, [](Component* c) { c->onUpdate(); }); }
void Scene::runLateUpdate() { dispatch(late_, [](Component* c) { c->onLateUpdate(); }); }
void Scene::runGui() { dispatch(gui_, [](Component* c) { c->onGui(); }); }

template <class Call>
void Scene::dispatch(std::vector<Component*>& list, Call call) {
  // Components that join during the pass wait for the next one; the bound is re-read in case
  // the list shrinks under us.
  const size_t n = list.size();
  // Components live apart on the heap; fetching a few ahead hides most of each one's cache miss.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    if (!c || c->destroyed_ || c->dying_ || !c->enableCalled_) continue;
    // A component enabled since the last runStarts gets its onStart just before its first frame
    // call. That code may disable or destroy it, hence the second check.
    if (!c->started_) {
      c->started_ = true;
      c->onStart();
      if (c->destroyed_ || c->dying_ || !c->enableCalled_) continue;
    }
    call(c);
  }
}

// Only the requested object is queued; its descendants are just flagged. Destroying a child and
// then its parent queues both, and the dead_ test in applyDestroys skips the child the second
// time.
void Scene::markDestroy(GameObject& g) {
  if (g.destroyPending_) return;
  g.destroyPending_ = true;
  destroyQueue_.push_back(&g);
  markSubtree(g);
}

void Scene::markSubtree(GameObject& g) {
  g.destroyPending_ = true;
  // dispatch and the type lookups test dying_, so the components fall silent at once, even in the
  // middle of a pass.
  for (auto& c : g.components_) c->dying_ = true;
  for (int i = 0; i < g.transform().childCount(); ++i) markSubtree(g.transform().child(i)->gameObject());
}

// Makes the final calls for a subtree but frees nothing. dead_ is set first so that a nested call
// for the same object returns at once.
void Scene::destroyNow(GameObject& g) {
  if (g.dead_) return;
  g.dead_ = true;
  g.destroyPending_ = true;
  // Children go first, so a parent's onDestroy sees its children already gone.
  std::vector<Transform*> kids = g.transform().children_;
  for (Transform* k : kids) destroyNow(k->gameObject());
  // By index: onDisable or onDestroy code may add components to the dying object.
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    c->dying_ = true;
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
    // A component that never had onCreate gets no onDestroy, and destroyedCalled_ prevents a
    // second call if applyDestroys has already made it.
    if (c->created_ && !c->destroyedCalled_) {
      c->destroyedCalled_ = true;
      c->onDestroy();
    }
    c->destroyed_ = true;
  }
  // This is the scene's own flag, which tells removeDead there is something to free.
  dead_ = true;
}

// Both loops repeat because onDestroy code may request more. Nothing is freed until the removeDead
// at the end, so pointers in the batches stay valid even if an earlier entry destroyed a later
// one.
void Scene::applyDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  while (!componentDestroyQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(componentDestroyQueue_);
    for (Component* c : batch) {
      if (c->created_ && !c->destroyedCalled_) {
        c->destroyedCalled_ = true;
        c->onDestroy();
      }
      c->componentDead_ = true;
      dead_ = true;
    }
  }
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    for (GameObject* g : batch)
      if (!g->dead_) destroyNow(*g);
  }
  removeDead();
}

void Scene::unloadNonPersistent() {
  for (GameObject* g : liveRoots())
    if (!g->persistent_ && !g->dead_) destroyNow(*g);
  removeDead();
}

// The order matters: the lists are purged while the components and owners they point to still
// exist, then dead components are freed, and dead objects last.
void Scene::removeDead() {
  if (!dead_) return;
  dead_ = false;
  auto isDeadComp = [](Component* c) {
    return c == nullptr || c->componentDead_ || c->owner_->dead_;
  };
  for (auto* list : {&all_, &pending_, &startQueue_, &fixed_, &update_, &late_, &gui_, &componentDestroyQueue_})
    list->erase(std::remove_if(list->begin(), list->end(), isDeadComp), list->end());
  std::erase_if(destroyQueue_, [](GameObject* g) { return g->dead_; });
  // Dead components of living objects.
  for (auto& g : objects_) {
    if (g->dead_) continue;
    // With requests still queued, a flagged object may be one of them or lie beneath one, so the
    // flags are cleared only when the queue is empty.
    if (g->destroyPending_ && destroyQueue_.empty()) {
      // Moved out of a destroyed parent before the end of the frame: it lives on.
      g->destroyPending_ = false;
      for (auto& c : g->components_) c->dying_ = false;
    }
    auto& cs = g->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->componentDead_; }), cs.end());
  }
  // Dead objects: unlink from living parents, then free (children before parents is not needed:
  // all of a dead subtree is dead).
  for (auto& g : objects_) {
    if (!g->dead_) continue;
    Transform* p = g->transform().parent();
    // Only the top of a dead subtree has a living parent to be unlinked from. This pass finishes
    // before any object is freed, as it reads the parent's dead_.
    if (p && !p->gameObject().dead_) {
      auto& c = p->children_;
      c.erase(std::remove(c.begin(), c.end(), &g->transform()), c.end());
      Transform::listenersMoved();
    }
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& g) { return g->dead_; }), objects_.end());
}

}  // namespace platform
