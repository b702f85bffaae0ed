/*
 * Replaces small meshes under the same parent with one combined mesh for each distinct look. The
 * first update folds the component's own tree and then disables the component; merge does the same
 * at once for a given root. The tree is walked depth first: drawingLeaf picks what may be folded,
 * sameLook decides what goes together, and the count of replaced renderers is added up on the way
 * back.
 */
#include "content/MergeFixedParts.hpp"

#include <memory>
#include <vector>

#include "platform/core/Mat4.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace {

using platform::GameObject;
using platform::MeshRenderer;

// A leaf that only draws: no children, one component, an enabled renderer with something to draw.
MeshRenderer* drawingLeaf(GameObject& g) {
  // A second component rules the object out, because it may move the part or depend on it.
  if (!g.activeInHierarchy() || g.transform().childCount() != 0 || g.components().size() != 1) return nullptr;
  auto* r = dynamic_cast<MeshRenderer*>(g.components().front().get());
  return r && r->enabled() && r->mesh && r->material ? r : nullptr;
}

bool sameLook(const MeshRenderer& a, const MeshRenderer& b) {
  // Materials are compared by identity: two separate ones of equal colour stay in separate groups.
  return a.material == b.material && a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows &&
         a.visibleFrom == b.visibleFrom && a.visibleTo == b.visibleTo && a.gameObject().layer == b.gameObject().layer;
}

int mergeChildren(platform::Scene& scene, GameObject& parent) {
  std::vector<MeshRenderer*> leaves;
  std::vector<GameObject*> inner;
  // Both lists are filled before anything is created, so the merged children added below are not
  // visited in this pass.
  for (int i = 0; i < parent.transform().childCount(); ++i) {
    GameObject& c = parent.transform().child(i)->gameObject();
    if (MeshRenderer* r = drawingLeaf(c))
      leaves.push_back(r);
    else if (c.activeInHierarchy())
      inner.push_back(&c);
  }
  int folded = 0;
  for (GameObject* c : inner) folded += mergeChildren(scene, *c);
  std::vector<bool> done(leaves.size(), false);
  // With looks A, B, A, the first round folds leaves 0 and 2, and leaf 1 is left alone as a group
  // of one, which would save no draw.
  for (size_t i = 0; i < leaves.size(); ++i) {
    if (done[i]) continue;
    std::vector<MeshRenderer*> group;
    for (size_t j = i; j < leaves.size(); ++j)
      if (!done[j] && sameLook(*leaves[i], *leaves[j])) group.push_back(leaves[j]), done[j] = true;
    if (group.size() < 2) continue;
    auto mesh = std::make_shared<platform::Mesh>();
    for (MeshRenderer* r : group) {
      const platform::Transform& t = r->transform();
      // Leaves are direct children, so their local transform is enough to bring the vertices into
      // the parent's space, where the new child sits.
      mesh->append(*r->mesh, platform::Mat4::trs(t.localPosition(), t.localRotation(), t.localScale()));
    }
    GameObject& merged = scene.createObject(parent.name + " (parts)", &parent);
    merged.layer = group.front()->gameObject().layer;
    auto& m = merged.addComponent<MeshRenderer>(mesh, group.front()->material);
    m.castShadows = group.front()->castShadows;
    m.receiveShadows = group.front()->receiveShadows;
    m.visibleFrom = group.front()->visibleFrom;
    m.visibleTo = group.front()->visibleTo;
    // Switched off only after their meshes were copied. drawingLeaf rejects disabled renderers, so
    // a later merge does not fold them twice.
    for (MeshRenderer* r : group) r->setEnabled(false);
    folded += static_cast<int>(group.size());
  }
  return folded;
}

}  // namespace

int MergeFixedParts::merge(GameObject& root) { return mergeChildren(root.scene(), root); }

void MergeFixedParts::onUpdate() {
  merge(gameObject());
  setEnabled(false);
}
