#pragma once
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"

namespace content::city {

// The city's shared materials and meshes, made once per scene build: objects that share a
// mesh and a material are drawn together in one instanced call.
struct CityLook {
  platform::MaterialPtr facade[2];  // window patterns, tinted per vertex by the building colour
  platform::MaterialPtr plain;      // untextured, tinted per vertex (distant buildings, roofs, garage)
  platform::MaterialPtr asphalt, paint, concrete, grass, plaza, wood;
  platform::MaterialPtr metal, lamp, bark, leaves, carBody[5], tyre, glass, orange, binGreen, barrier, bench, sign[3];
  platform::MeshPtr pole, lampHead, trunk, crown[3], car, carGlass, carWheels, cone, bin, barrierMesh, benchMesh;

  CityLook();
};

// A facade tile: one window bay by one floor, the wall light (the vertex colour tints it) and
// the glass dark. Style 0: a tall window; style 1: a wide band.
platform::TexturePtr facadeTexture(int style);

}  // namespace content::city
