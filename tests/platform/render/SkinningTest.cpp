// Skinned meshes bent on the GPU: the positions the shader computes, read back without pixels,
// against the CPU reference; and a skinned character drawn with its shadow.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/RenderFixture.hpp"

namespace platform::test {
namespace {

class GpuSkinning : public ::testing::TestWithParam<bool> {
 protected:
  GpuSkinning() : f(GetParam()) {}
  void SetUp() override { ASSERT_TRUE(f.ready()); }
  RenderFixture f;
};

// A column of boxes, one per bone of a chain, each vertex split between two bones.
struct Chain {
  std::vector<GameObject*> bones;
  SkinnedMeshRenderer* skin = nullptr;
};

Chain makeChain(Scene& scene, int count) {
  Chain c;
  GameObject* parent = nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject& b = scene.createObject("Bone" + std::to_string(i), parent);
    b.transform().setLocalPosition({0, i == 0 ? 0.0f : 0.5f, 0});
    c.bones.push_back(&b);
    parent = &b;
  }
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < count; ++i) {
    auto box = Mesh::box({0.3f, 0.5f, 0.3f});
    for (size_t v = 0; v < box->positions.size(); ++v) {
      BoneWeight w;
      const float t = box->positions[v].y + 0.25f;  // 0 at the bottom, 0.5 at the top
      w.bones = {static_cast<uint16_t>(i), static_cast<uint16_t>(std::min(i + 1, count - 1)), 0, 0};
      w.weights = {1.0f - t, t, 0, 0};
      box->boneWeights.push_back(w);
    }
    mesh->append(*box, Mat4::translation({0, 0.5f * static_cast<float>(i) + 0.25f, 0}));
  }
  GameObject& body = scene.createObject("Body");
  c.skin = &body.addComponent<SkinnedMeshRenderer>();
  c.skin->mesh = mesh;
  c.skin->material = Material::make({0.9f, 0.5f, 0.2f});
  for (GameObject* b : c.bones) c.skin->bones.push_back(b);
  c.skin->bindPose();
  return c;
}

TEST_P(GpuSkinning, VertexOnOneBoneMovesWithIt) {
  GameObject& bone = f.scene().createObject("Bone");
  auto mesh = Mesh::box({1, 1, 1});
  mesh->boneWeights.assign(mesh->positions.size(), BoneWeight{});
  GameObject& body = f.scene().createObject("Body");
  auto& skin = body.addComponent<SkinnedMeshRenderer>();
  skin.mesh = mesh;
  skin.material = Material::make({1, 1, 1});
  skin.bones = {&bone};
  skin.bindPose();
  bone.transform().setPositionAndRotation({2, 1, -3}, Quat::euler(0, 90, 30));
  std::vector<Vec3> gpu;
  ASSERT_TRUE(f.renderer().skinOnGpu(skin, gpu));
  ASSERT_EQ(gpu.size(), mesh->positions.size());
  for (size_t i = 0; i < gpu.size(); ++i) {
    Vec3 expect = bone.transform().transformPoint(mesh->positions[i]);
    EXPECT_LT(Vec3::distance(gpu[i], expect), 1e-4f) << i;
  }
}

TEST_P(GpuSkinning, GpuMatchesTheCpuReferenceOnABentBlendedChain) {
  Chain c = makeChain(f.scene(), 40);
  c.bones[0]->transform().setPosition({0.5f, -1, 2});
  for (size_t i = 1; i < c.bones.size(); ++i)
    c.bones[i]->transform().setLocalRotation(Quat::euler(7.0f * std::sin(static_cast<float>(i)), 4.0f, 9.0f));
  c.bones[10]->transform().setLocalScale({1.2f, 0.9f, 1.1f});
  std::vector<Vec3> gpu, cpu, normals;
  ASSERT_TRUE(f.renderer().skinOnGpu(*c.skin, gpu));
  ASSERT_TRUE(c.skin->skin(cpu, normals));
  ASSERT_EQ(gpu.size(), cpu.size());
  float worst = 0;
  for (size_t i = 0; i < gpu.size(); ++i) worst = std::max(worst, Vec3::distance(gpu[i], cpu[i]));
  EXPECT_LT(worst, 1e-4f);
}

TEST_P(GpuSkinning, BonesBeyondThePaletteAreLeftToTheCpu) {
  Chain c = makeChain(f.scene(), 70);
  std::vector<Vec3> gpu;
  EXPECT_FALSE(f.renderer().skinOnGpu(*c.skin, gpu)) << "64 bones is the shader's palette";
  // Still drawn: bent on the CPU instead.
  f.addCamera({0, 15, -30}, {0, 15, 0});
  f.addSun({50, 20, 0});
  f.frame();
  EXPECT_GE(f.renderer().stats().objects, 1);
}

TEST_P(GpuSkinning, BentCharacterIsDrawnWhereItsBonesAreAndCastsAShadow) {
  Camera& cam = f.addCamera({0, 3, -6}, {0, 1, 0}, 50);
  Light& sun = f.addSun({50, 90, 0});  // from the left, down and toward +X
  auto ground = Material::make({0.8f, 0.8f, 0.8f});
  f.addMesh("Ground", Mesh::plane(20, 20), ground, {0, 0, 0});
  Chain c = makeChain(f.scene(), 6);
  c.skin->material->unlit = false;
  // Bent over sideways: the top of the chain ends up to the right of its root.
  for (size_t i = 1; i < c.bones.size(); ++i) c.bones[i]->transform().setLocalRotation(Quat::euler(0, 0, -15));
  Image img = f.frame();
  const Vec3 top = c.bones.back()->transform().position();
  ASSERT_GT(top.x, 1.0f);
  Vec3 onScreen = cam.worldToScreenPoint(top, {320, 180});
  Color at = img.average({onScreen.x, onScreen.y}, 2);
  EXPECT_GT(at.r, at.b + 0.2f) << "the orange chain is drawn where its top bone is";
  // The shadow of a bone in the middle of the chain, down the sun's rays on the ground, against
  // the same ground on the other side.
  const Vec3 dir = sun.transform().forward();
  const Vec3 mid = c.bones[2]->transform().position();
  const Vec3 shadowAt = mid - dir * (mid.y / dir.y);
  Vec3 shadow = cam.worldToScreenPoint(shadowAt, {320, 180});
  Vec3 lit = cam.worldToScreenPoint({-shadowAt.x, 0, shadowAt.z}, {320, 180});
  EXPECT_LT(brightness(img.average({shadow.x, shadow.y}, 2)), brightness(img.average({lit.x, lit.y}, 2)) - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Render, GpuSkinning, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Gles3" : "Gl33Core"); });

}  // namespace
}  // namespace platform::test
