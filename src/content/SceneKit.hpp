#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"

// Pieces the riding scenes are assembled from: drawn objects, solids from side profiles,
// boxes with tiled faces merged into one mesh, and interface labels.
namespace content::kit {

// An object drawing `mesh`; flat ground layers cast no shadow (they shade nothing above them).
platform::GameObject& visual(platform::Scene& scene, platform::GameObject* parent, const std::string& name,
                             platform::MeshPtr mesh, platform::MaterialPtr mat, const platform::Vec3& pos,
                             const platform::Quat& rot = platform::Quat::identity());

// A ground solid from its side profile (along-track distance u, height y), pushed `width`
// across, its first point at `start`, running along the direction `yaw` degrees from +Z;
// tagged "Ground", with a mesh collider of the same triangles.
platform::GameObject& profileSolid(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                                   const std::vector<platform::Vec2>& profile, float width, const platform::Vec3& start,
                                   float yaw, const platform::MaterialPtr& mat);

// How a merged box's faces take texture coordinates.
struct FaceTiling {
  float u = 1, v = 1;          // metres per texture repeat across and up a side face
  platform::Vec2 topUv{-1, -1};  // a fixed texel for the top and bottom (negative: tile them too)
  bool bottom = false;           // also the face underneath (ceilings seen from inside)
  // Which faces to add: bits kSouth (-Z), kNorth (+Z), kWest (-X), kEast (+X), kTop.
  static constexpr unsigned kSouth = 1, kNorth = 2, kWest = 4, kEast = 8, kTop = 16, kAll = 31;
  unsigned faces = kAll;
};

// Appends an axis-aligned box (centre, full size) to `mesh` with per-face normals, `color` per
// vertex, side faces tiled by `tiling`; the bottom face only where `tiling` asks for it.
void appendBox(platform::Mesh& mesh, const platform::Vec3& center, const platform::Vec3& size,
               const platform::Color& color, const FaceTiling& tiling = {});
// The same turned by `yaw` degrees about Y around its centre.
void appendTurnedBox(platform::Mesh& mesh, const platform::Vec3& center, const platform::Vec3& size, float yaw,
                     const platform::Color& color);
// A flat rectangle at height y facing up, UVs in metres / tile.
void appendQuad(platform::Mesh& mesh, float x0, float z0, float x1, float z1, float y, const platform::Color& color,
                float tile = 1.0f);

// A text label filling its parent rect.
platform::Text& label(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                      const std::string& text, float fontSize, platform::TextAlign align);
// A rect element anchored at `anchor` with its pivot, offset and size in canvas units.
platform::GameObject& uiElement(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                                platform::Vec2 anchor, platform::Vec2 pivot, platform::Vec2 pos, platform::Vec2 size);

}  // namespace content::kit
