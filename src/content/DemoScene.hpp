#pragma once

namespace platform {
class Scene;
}

namespace content {

// "demo": the renderer's showcase. Ground, sky, soft shadows, a few generated objects turning
// in the sun, and on-screen buttons that react to fingers and click when pressed.
void buildDemoScene(platform::Scene& scene);

}  // namespace content
