#pragma once
#include "platform/scene/Component.hpp"

namespace platform {
class GameObject;
}

// Folds a built prefab's fixed parts into fewer draws. Under every object of its tree, the
// active leaf children that do nothing but draw a mesh, grouped by material and renderer
// settings, become one mesh on a new child of that object (so it moves, turns and hides with
// it); the leaves stay, named as before, with their renderers off. Done once, at the first
// update, after every start has chosen what shows (the stored helmet, the bodywork). A bike
// and its rider come as about 120 parts, each its own mesh: drawn one by one, twice a frame
// with the shadow map, they cost more than the rest of a scene.
//
// Only for trees whose moving pieces are pivots with children (wheels, fork, swingarm): a
// leaf that a script moves or switches by itself afterwards would no longer change its look.
class MergeFixedParts : public platform::Component {
 public:
  MergeFixedParts() = default;
  MergeFixedParts(const MergeFixedParts&) = default;

  void onUpdate() override;
  // Folds the parts under `root` now; the number of renderers switched off.
  static int merge(platform::GameObject& root);
};
