#pragma once

namespace platform {

// Two-dimensional gradient (Perlin) noise: smooth in x and y, repeating every 256 units, about
// 0..1 with 0.5 at every integer lattice point. The same arguments give the same value on every
// run and every machine.
float perlinNoise(float x, float y);

}  // namespace platform
