#pragma once
// The bones of a character: the scene objects below `rootBone`, found by name or by path.
//
//   auto& sk = character.addComponent<Skeleton>();
//   sk.rootBone = hips;
//   Transform* hand = sk.bone("mixamorig:RightHand");
//   Transform* same = sk.find("mixamorig:Hips/mixamorig:Spine/.../mixamorig:RightHand");
//
// Names are looked up once and remembered; call refresh() after adding or renaming bones.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class Skeleton : public Component {
 public:
  Ref<GameObject> rootBone;

  Skeleton() = default;
  Skeleton(const Skeleton& o) : Component(o), rootBone(o.rootBone) {}

  // The bone of that name (the root bone included), or nullptr.
  Transform* bone(std::string_view name) const;
  // A bone by "A/B/C" path from this object; nullptr when absent.
  Transform* find(std::string_view path) const;
  // Every bone, root first, depth first.
  std::vector<Transform*> bones() const;
  // Path of `bone` from this object ("mixamorig:Hips/mixamorig:Spine"); empty when not below it.
  std::string pathOf(const Transform& bone) const;
  void refresh() const { byName_.clear(); }

 private:
  mutable std::unordered_map<std::string, Ref<GameObject>> byName_;
};

}  // namespace platform
