// Folding a prefab's fixed parts: the look must stay exactly where it was, moving pieces must
// keep moving, and what is hidden or does more than draw must be left alone.
#include <gtest/gtest.h>

#include <vector>

#include "content/MergeFixedParts.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "props/rotate.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::MeshRenderer;
using platform::Quat;
using platform::Vec3;

// Every drawn vertex in world space with its material: what a frame would show.
struct Drawn {
  const platform::Material* material;
  Vec3 at;
};
std::vector<Drawn> drawnVertices(platform::Scene& scene) {
  std::vector<Drawn> out;
  for (auto* r : scene.findObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const platform::Mat4 m = r->transform().localToWorldMatrix();
    for (const Vec3& p : r->mesh->positions) out.push_back({r->material.get(), m.transformPoint(p)});
  }
  return out;
}

// The same vertices in any order, each matched once within a tenth of a millimetre.
::testing::AssertionResult sameLook(const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " vertices against " << b.size();
  std::vector<bool> used(b.size(), false);
  for (const Drawn& d : a) {
    size_t j = 0;
    while (j < b.size() && (used[j] || b[j].material != d.material || Vec3::distance(b[j].at, d.at) > 1e-4f)) ++j;
    if (j == b.size()) return ::testing::AssertionFailure() << "nothing drawn at " << d.at.x << "," << d.at.y << "," << d.at.z;
    used[j] = true;
  }
  return ::testing::AssertionSuccess();
}

int enabledRenderers(platform::Scene& scene) {
  int n = 0;
  for (auto* r : scene.findObjectsOfType<MeshRenderer>()) n += r->enabled() ? 1 : 0;
  return n;
}

struct Prefab {
  testing_support::TestWorld w;
  platform::MaterialPtr paint = platform::Material::make(platform::Color(0.8f, 0.1f, 0.1f));
  platform::MaterialPtr metal = platform::Material::make(platform::Color(0.5f, 0.5f, 0.5f));
  GameObject* root = nullptr;
  GameObject* wheel = nullptr;
  GameObject* spare = nullptr;
  GameObject* sign = nullptr;

  GameObject& leaf(GameObject& parent, const char* name, const platform::MaterialPtr& m, const Vec3& at, float yaw = 0) {
    GameObject& g = w.scene().createObject(name, &parent);
    g.transform().setLocalPosition(at);
    g.transform().setLocalRotation(Quat::euler(10, yaw, 0));
    g.transform().setLocalScale({1, 2, 1});
    g.addComponent<MeshRenderer>(platform::Mesh::box({0.2f, 0.3f, 0.4f}), m);
    return g;
  }

  Prefab() {
    root = &w.scene().createObject("Moto");
    root->transform().setPosition({3, 1, -2});
    root->transform().setRotation(Quat::euler(0, 30, 0));
    leaf(*root, "Tank", paint, {0, 0.5f, 0});
    leaf(*root, "Tail", paint, {0, 0.4f, -0.6f}, 15);
    leaf(*root, "Engine", metal, {0, 0.2f, 0});
    leaf(*root, "Exhaust", metal, {0.2f, 0.1f, -0.4f});
    // A pivot that spins, with parts of its own.
    wheel = &w.scene().createObject("Wheel", root);
    wheel->transform().setLocalPosition({0, 0.3f, 0.7f});
    leaf(*wheel, "Rim", metal, {});
    leaf(*wheel, "Spoke", metal, {0, 0.1f, 0}, 45);
    // Hidden at the start (another helmet, say) and a part that does more than draw.
    spare = &leaf(*root, "Spare", paint, {0, 1, 0});
    spare->setActive(false);
    sign = &leaf(*root, "Sign", paint, {0, 1.2f, 0});
    sign->addComponent<rotate>().axis = {0, 90, 0};
  }
};

TEST(MergeFixedParts, DrawsTheSameInFewerRenderersAndKeepsWhatMovesOrHides) {
  Prefab merged, plain;
  // The same materials in both, so that their looks compare.
  for (auto* r : plain.w.scene().findObjectsOfType<MeshRenderer>(true))
    r->material = r->material == plain.paint ? merged.paint : merged.metal;
  merged.root->addComponent<MergeFixedParts>();
  merged.w.step();
  plain.w.step();
  EXPECT_TRUE(sameLook(drawnVertices(merged.w.scene()), drawnVertices(plain.w.scene())));
  // Tank+Tail, Engine+Exhaust and Rim+Spoke each become one; the sign turns on its own.
  EXPECT_EQ(enabledRenderers(merged.w.scene()), enabledRenderers(plain.w.scene()) - 3);
  EXPECT_TRUE(merged.sign->getComponent<MeshRenderer>()->enabled());

  // The wheel's parts still turn with it; the spare part shows when switched on.
  for (Prefab* f : {&merged, &plain}) {
    f->wheel->transform().setLocalRotation(Quat::euler(70, 0, 0));
    f->spare->setActive(true);
    f->w.step();
  }
  EXPECT_TRUE(sameLook(drawnVertices(merged.w.scene()), drawnVertices(plain.w.scene())));
}

}  // namespace
