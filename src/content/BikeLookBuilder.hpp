#pragma once
// The pieces a bike's look is made of: its materials and a helper that hangs meshes on the
// bike's objects. Shared by the common look and the style bodywork.
#include "content/BikePrefab.hpp"
#include "content/BikeTuning.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"

namespace content::look {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Mesh;
using platform::MeshPtr;
using platform::Quat;
using platform::Vec3;

struct Palette {
  MaterialPtr body, frame, seat, metal, rim, tyre, engine, headlight, taillight, spring;
};

inline MaterialPtr material(const Color& c, float smoothness, bool flat = false) {
  auto m = platform::Material::make(c, flat);
  m->smoothness = smoothness;
  return m;
}

class Builder {
 public:
  Builder(platform::Scene& scene, const Palette& p) : scene_(scene), p_(p) {}

  GameObject& part(GameObject& parent, const char* name, MeshPtr mesh, const MaterialPtr& mat, const Vec3& pos,
                   const Quat& rot = Quat::identity(), const Vec3& scale = Vec3::one()) {
    GameObject& g = scene_.createObject(name, &parent);
    g.layer = parent.layer;
    g.transform().setLocalPosition(pos);
    g.transform().setLocalRotation(rot);
    g.transform().setLocalScale(scale);
    g.addComponent<platform::MeshRenderer>(std::move(mesh), mat);
    return g;
  }

  // A round tube from a to b (parent frame).
  GameObject& tube(GameObject& parent, const char* name, const Vec3& a, const Vec3& b, float radius,
                   const MaterialPtr& mat) {
    const Vec3 d = b - a;
    return part(parent, name, Mesh::cylinder(radius, d.length(), 12), mat, (a + b) * 0.5f,
                Quat::fromToRotation(Vec3::up(), d.normalized()));
  }

  // Tyre, rim, hub and spokes of a wheel whose axle runs along the parent's X axis.
  void wheel(GameObject& parent, float radius, float width, bool disc) {
    const Quat axleX = Quat::euler(0, 0, 90);
    const float tyreMinor = width * 0.5f;
    part(parent, "Tyre", Mesh::torus(radius - tyreMinor, tyreMinor, 40, 14), p_.tyre, {}, axleX);
    part(parent, "Rim", Mesh::torus(radius - tyreMinor * 1.9f, tyreMinor * 0.35f, 40, 8), p_.rim, {}, axleX);
    part(parent, "Hub", Mesh::cylinder(0.05f, width * 1.1f, 16), p_.metal, {}, axleX);
    const float spoke = radius - tyreMinor * 1.9f;
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * 72.0f;
      part(parent, "Spoke", Mesh::box({0.025f, spoke, 0.035f}), p_.rim, Quat::euler(a, 0, 0) * Vec3{0, spoke * 0.5f, 0},
           Quat::euler(a, 0, 0));
    }
    if (disc)
      part(parent, "BrakeDisc", Mesh::cylinder(radius * 0.48f, 0.008f, 24), p_.metal, {width * 0.42f, 0, 0}, axleX);
  }

 private:
  platform::Scene& scene_;
  const Palette& p_;
};

// The bodywork of the tuning's look style over the common frame (nothing for "naked").
void addStyleBodywork(platform::Scene& scene, BikeParts& parts, const BikeTuning& tuning, const Palette& p);

}  // namespace content::look
