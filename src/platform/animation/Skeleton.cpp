/*
 * Walks the transforms below the root bone, and keeps a name table that the first bone() call
 * fills.
 */
#include "platform/animation/Skeleton.hpp"

namespace platform {

namespace {
void collect(Transform& t, std::vector<Transform*>& out) {
  out.push_back(&t);
  for (int i = 0; i < t.childCount(); ++i) collect(*t.child(i), out);
}
}  // namespace

std::vector<Transform*> Skeleton::bones() const {
  std::vector<Transform*> out;
  if (GameObject* r = rootBone.get()) collect(r->transform(), out);
  return out;
}

Transform* Skeleton::bone(std::string_view name) const {
  // emplace keeps the first entry, so of bones sharing a name the first in depth-first order is
  // found.
  if (byName_.empty())
    for (Transform* t : bones()) byName_.emplace(t->gameObject().name, Ref<GameObject>(&t->gameObject()));
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  GameObject* g = it->second.get();
  // The object is gone: this call returns nullptr, and the next one rebuilds the table.
  if (!g) {
    byName_.clear();
    return nullptr;
  }
  return &g->transform();
}

Transform* Skeleton::find(std::string_view path) const { return transform().find(path); }

std::string Skeleton::pathOf(const Transform& bone) const {
  std::string path;
  for (const Transform* t = &bone; t; t = t->parent()) {
    if (t == &transform()) return path;
    path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
  }
  // The walk passed the top without meeting this object.
  return {};
}

}  // namespace platform
