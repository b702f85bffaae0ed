#pragma once

namespace platform {
class Scene;

// A small riding-scene look-alike built only from the renderer's own pieces: textured ground,
// a road, buildings, trees, a bike of primitives, dust, sparks, a sign and a HUD.
void buildDemoScene(Scene& scene);
// Ground, sun and camera over a field of `boxes` boxes sharing two meshes and four materials
// (the batching load).
void buildBoxScene(Scene& scene, int boxes);

}  // namespace platform
