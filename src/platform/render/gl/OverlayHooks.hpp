#pragma once
// The renderer's side of DevOverlay: building and drawing the Dear ImGui frame.
#include "platform/render/Renderer.hpp"

namespace platform {
class Window;
class QualitySettings;
}  // namespace platform

namespace platform::gl {
class CanvasBatch;
class GpuCache;
}  // namespace platform::gl

namespace platform::overlay {

// Starts the overlay's frame when it is shown (making the ImGui context on first need).
void beginFrame(Window& window, const RenderStats& stats, QualitySettings* quality);
// Adds the overlay's triangles to the canvas, to be drawn over everything else.
void render(gl::CanvasBatch& canvas, gl::GpuCache& cache);
// The renderer is going away: drop the ImGui context and its window binding.
void shutdown();

}  // namespace platform::overlay
