#pragma once

namespace platform {
class GameObject;
class Scene;
}
class VoltarCena;

// The screens around the ride. Build order (Scenes.cpp): "Loading" (0), "Menu" (1), then the
// riding scenes and the other screens, reached by name.
namespace content {

// The first scene: title, progress bar and the advertising-consent popup; loads the menu.
void buildLoadingScene(platform::Scene& scene);
// The main menu: ride, garage and cosmetics, workshop, settings with quality, sound, shadows,
// language and the consent question, a one-time welcome popup, quit.
void buildMenuScene(platform::Scene& scene);
// The map screen "mapas": the city and the track, each with its ride button.
void buildMapasScene(platform::Scene& scene);
// The little world behind the menu; returns its light. The loading screen makes a copy after its
// first frame (behind its own backdrop), so the renderer has made what the menu draws before
// the frame that switches to the menu.
platform::GameObject& buildMenuBackdrop(platform::Scene& scene, platform::GameObject* parent = nullptr);
// What every screen and riding scene adds: the language preference (made once, kept across
// loads), which also applies the stored graphics quality at launch.
void ensureGameSettings(platform::Scene& scene);
// The back key of a screen below the menu: loads `previousScene`. Riding scenes pass the
// gamepad's "back" button, since B brakes there.
VoltarCena& addBackKey(platform::Scene& scene, const char* previousScene, const char* padButton = "b");

}  // namespace content
