/*
 * Turns a character description into scene objects. The bone hierarchy comes first, scaled from
 * the reference skeleton to the wanted height; then, if surfaces are wanted, each outfit part gets
 * a skinned renderer. All renderers receive the same bone list and bind poses, so one pose moves
 * the whole outfit.
 */
#include "content/characters/CharacterBuilder.hpp"

#include "content/characters/OutfitMeshes.hpp"
#include "platform/animation/Skeleton.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Mat4;

namespace {
// Parts not listed, such as skin, gloves and trousers, fall through to the matte 0.2.
float smoothnessOf(const std::string& part) {
  if (part == "visor") return 0.95f;
  if (part == "helmet") return 0.8f;
  if (part == "boots" || part == "shoes") return 0.5f;
  if (part == "jacket" || part == "stripe") return 0.45f;
  if (part == "hair") return 0.35f;
  return 0.2f;
}
}  // namespace

// Any outfit other than "street" becomes "rider", so the part list is never empty. The skin colour
// is set after the loop, which would otherwise overwrite it with grey.
CharacterDescription fallbackCharacter(const std::string& outfit) {
  CharacterDescription d;
  d.name = outfit == "street" ? "Pedestre" : "Piloto";
  d.outfit = outfit == "street" ? "street" : "rider";
  for (const std::string& p : outfitParts(d.outfit)) d.colours[p] = Color{0.6f, 0.6f, 0.6f};
  d.colours["skin"] = Color{0.86f, 0.66f, 0.52f};
  return d;
}

CharacterParts buildCharacter(platform::Scene& scene, const CharacterDescription& look, GameObject* parent,
                              bool withMeshes) {
  CharacterParts c;
  c.height = look.height;
  c.root = &scene.createObject(look.name.empty() ? "Character" : look.name, parent);
  const float s = look.height / humanoid::kReferenceHeight;
  // Relies on parents coming before their children in the bone table: the parent's entry in
  // `c.bones` must be filled before a child is attached. At 1.60 m the scale is about 0.899, which
  // puts the hips at 0.881 instead of 0.98.
  for (int b = 0; b < humanoid::kBoneCount; ++b) {
    const humanoid::BoneInfo& info = humanoid::bones()[static_cast<size_t>(b)];
    GameObject* p = info.parent < 0 ? c.root : c.bones[static_cast<size_t>(info.parent)];
    GameObject& bone = scene.createObject(std::string(info.name), p);
    bone.transform().setLocalPosition(info.offset * s);
    c.bones[static_cast<size_t>(b)] = &bone;
  }
  auto& sk = c.root->addComponent<platform::Skeleton>();
  sk.rootBone = c.bones[humanoid::Hips];
  c.skeleton = &sk;
  // Here `model` stays null and `materials` empty, so callers that skip the meshes must not use
  // them.
  if (!withMeshes) return c;

  c.model = &scene.createObject("Model", c.root);
  std::vector<platform::Ref<GameObject>> bones(c.bones.begin(), c.bones.end());
  // Rest pose in the root's frame: bones are only offset, so a bind pose undoes the offset.
  std::vector<Mat4> bindPoses;
  // Must use the same height as the bones above, or the surfaces would be displaced even at rest.
  // The order is that of the bone list, since the two are matched by index.
  for (int b = 0; b < humanoid::kBoneCount; ++b) bindPoses.push_back(Mat4::translation(-humanoid::restPosition(b, look.height)));
  for (const OutfitPart& part : outfitMeshes(look)) {
    auto mat = platform::Material::make(look.colours.count(part.name) ? look.colours.at(part.name) : Color::white());
    mat->smoothness = smoothnessOf(part.name);
    c.materials[part.name] = mat;
    GameObject& g = scene.createObject(part.name, c.model);
    auto& r = g.addComponent<platform::SkinnedMeshRenderer>();
    r.mesh = part.mesh;
    r.material = mat;
    r.bones = bones;
    r.bindPoses = bindPoses;
  }
  return c;
}

}  // namespace content
