#pragma once

namespace platform {
class World;
}

namespace content {

// Adds the game's scenes to the world's build list, in build order: "Loading" (0), "Menu" (1),
// "CenaCITY" (2), "CenaPISTA", the map screen "mapas", then the test scenes "PistaTeste" and "demo".
void registerScenes(platform::World& world);

}  // namespace content
