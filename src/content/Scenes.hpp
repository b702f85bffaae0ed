#pragma once

namespace platform {
class World;
}

namespace content {

// Adds the game's scenes to the world's build list, in build order: "PistaTeste" (the test track).
void registerScenes(platform::World& world);

}  // namespace content
