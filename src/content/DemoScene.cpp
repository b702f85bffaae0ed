/*
 * Fills a scene with a sunlit ground and road, a handful of generated shapes and a canvas with a
 * title and three colour buttons. The crate's material is the link between the two halves: the
 * buttons hold the same shared object, so a press recolours the crate at once. One audio source on
 * the canvas plays the click for all three. After the build, the spinners and the title keep
 * themselves up to date in onUpdate.
 */
#include "content/DemoScene.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/core/MathUtil.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/i18n/LocalizedText.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiElement.hpp"

namespace content {

using namespace platform;

namespace {

// Turns its object about the world's up axis; degrees per second.
class DemoSpinner : public Component {
 public:
  float degreesPerSecond = 30.0f;
  // Scaled by the frame time, so the speed doesn't depend on the frame rate: at 60 frames a second
  // the default 30 degrees becomes half a degree a frame. The last argument picks the world axis,
  // which matters for the ring, pitched by 90 degrees.
  void onUpdate() override { transform().rotate({0, degreesPerSecond * time().deltaTime, 0}, true); }
};

// The title names the quality level the renderer is really at (it may change while running).
class QualityTitle : public Component {
 public:
  // Rebuilds the text each frame, so a change of level or language shows without any event.
  void onUpdate() override {
    static const char* const kNames[] = {N_("Muito baixo"), N_("Baixo"), N_("Médio"), N_("Alto"), N_("Muito alto"), N_("Ultra")};
    Text* text = gameObject().getComponent<Text>();
    if (!text) return;
    const int level = QualitySettings::of(world()).qualityLevel();
    const int last = static_cast<int>(std::size(kNames)) - 1;
    // The clamp keeps the index inside the table: a level of 7 would read "Ultra", and -1 "Muito
    // baixo".
    text->text = "Empina · " + tr("Gráfico") + ": " + tr(kNames[std::clamp(level, 0, last)]);
  }
};

// Gives the shape a material of its own; callers that need a texture or a shared material replace
// it on the returned object.
GameObject& addShape(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, const Color& c, Vec3 pos,
                     bool flat = true) {
  GameObject& g = scene.createObject(name);
  g.transform().setPosition(pos);
  // Flat ground shades nothing above it: keep it out of the shadow map.
  const bool thin = mesh->bounds().size().y < 0.02f;
  // The bounds had to be read above, because the move leaves mesh empty.
  g.addComponent<MeshRenderer>(std::move(mesh), Material::make(c, flat)).castShadows = !thin;
  return g;
}

// The listener outlives this call, so it owns a share of the material and holds the audio source
// by Ref. If the source is gone the click is skipped, but the colour still changes.
void addButton(Scene& scene, GameObject& canvas, AudioSource& clicks, const char* label, Vec2 anchor, Vec2 pos,
               const Color& tint, std::shared_ptr<Material> painted) {
  GameObject& b = platform::uiElement(scene, canvas, label, anchor, pos, {200, 150});
  auto& img = b.addComponent<Image>();
  // Only the button is translucent; the crate gets the tint with its own alpha.
  img.color = Color(tint.r, tint.g, tint.b, 0.55f);
  img.cornerRadius = 28;
  auto& button = b.addComponent<Button>();
  Ref<AudioSource> source(&clicks);
  button.onClick.addListener([source, painted, tint] {
    if (AudioSource* s = source.get()) s->playOneShot(AudioSynth::buttonPress());
    painted->color = tint;
  });
  GameObject& t = platform::uiElement(scene, b, "Label", {0.5f, 0.5f}, {0, 0}, {200, 150});
  auto& text = t.addComponent<Text>();
  localize(text, label);
  text.fontSize = 30;
  text.alignment = TextAlign::MiddleCenter;
  // Keeps the label, which covers the whole button, from taking the press meant for the button
  // under it.
  text.raycastTarget = false;
}

}  // namespace

void buildDemoScene(Scene& scene) {
  GameObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({48, -35, 0});
  sun.addComponent<Light>();

  GameObject& cam = scene.createObject("Main Camera");
  cam.transform().setPosition({0, 4.5f, -11});
  cam.transform().lookAt({0, 1, 2});
  cam.addComponent<Camera>().fieldOfView = 55;

  auto ground = Material::make(Color(0.62f, 0.78f, 0.45f));
  ground->texture = Texture::grass(256, 7);
  ground->textureScale = {40, 40};
  addShape(scene, "Ground", Mesh::plane(400, 400, 8), ground->color, {0, 0, 0}, false)
      .getComponent<MeshRenderer>()->material = ground;

  auto road = Material::make(Color::white());
  road->texture = Texture::asphalt(256, 2, 3);
  road->textureScale = {1, 12};
  // Raised 1 cm above the ground, since two planes at the same height would flicker.
  addShape(scene, "Road", Mesh::plane(8, 200, 1), Color::white(), {0, 0.01f, 40}, false)
      .getComponent<MeshRenderer>()->material = road;

  auto painted = Material::make(Color(0.9f, 0.25f, 0.2f), true);
  GameObject& crate = addShape(scene, "Crate", Mesh::box({1.6f, 1.6f, 1.6f}), painted->color, {-3, 0.8f, 2});
  // addShape copied only the colour, so the shared material has to be put on here, or the buttons
  // would recolour something the crate doesn't use.
  crate.getComponent<MeshRenderer>()->material = painted;
  crate.addComponent<DemoSpinner>();

  addShape(scene, "Ball", Mesh::sphere(1.0f, 20), Color(0.98f, 0.8f, 0.2f), {0, 1.0f, 3.5f}, false);
  GameObject& ring = addShape(scene, "Ring", Mesh::torus(1.1f, 0.3f), Color(0.3f, 0.55f, 0.95f), {3.2f, 1.5f, 2});
  ring.transform().setEulerAngles({90, 0, 0});
  ring.addComponent<DemoSpinner>().degreesPerSecond = -45;
  addShape(scene, "Pillar", Mesh::cylinder(0.5f, 3.0f), Color(0.85f, 0.85f, 0.88f), {5.5f, 1.5f, 7});
  addShape(scene, "Capsule", Mesh::capsule(0.45f, 2.0f), Color(0.6f, 0.35f, 0.8f), {-5.5f, 1.0f, 6});
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) / 12.0f * 2.0f * kPi;
    float h = 0.6f + 0.4f * static_cast<float>(i % 3);
    // Twelve blocks, 30 degrees apart, on a circle of radius 20 around z 26. A block is 2h tall
    // and centred at h, so it stands on the ground: i = 1 has h = 1.0, is 2 m tall and sits near
    // (17.3, 36).
    addShape(scene, "Block", Mesh::box({1.2f, h * 2, 1.2f}), Color(0.55f + 0.03f * i, 0.5f, 0.42f),
             {std::cos(a) * 20, h, 26 + std::sin(a) * 20});
  }

  GameObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>();
  auto& clicks = canvas.addComponent<AudioSource>();
  GameObject& title = platform::uiElement(scene, canvas, "Title", {0.5f, 1}, {0, -50}, {900, 80});
  auto& tt = title.addComponent<Text>();
  title.addComponent<QualityTitle>();
  tt.fontSize = 40;
  tt.alignment = TextAlign::MiddleCenter;
  tt.raycastTarget = false;
  addButton(scene, canvas, clicks, N_("Vermelho"), {0, 0}, {150, 120}, Color(0.9f, 0.25f, 0.2f), painted);
  // Green and blue both hang from the bottom right corner; their centres are 230 apart and they
  // are 200 wide, which leaves a gap of 30.
  addButton(scene, canvas, clicks, N_("Verde"), {1, 0}, {-380, 120}, Color(0.2f, 0.8f, 0.35f), painted);
  addButton(scene, canvas, clicks, N_("Azul"), {1, 0}, {-150, 120}, Color(0.2f, 0.45f, 0.95f), painted);
}

}  // namespace content
