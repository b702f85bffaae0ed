/*
 * Lets UI code be tested without a window: canvas calls are recorded instead of drawn, pointer
 * events are counted, and touches are injected in pixels. UiWorld owns the screen, the canvas and
 * the world and joins them in its constructor. A test then builds elements under a canvas object,
 * injects touches and runs a frame for them to take effect. The recorded items belong to the
 * latest frame, so they must be read before the next one.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiElement.hpp"

namespace platform::test {

// A Canvas2D that keeps every call. Text measures half the pixel size per character (code
// point) and 1.25 pixel sizes per line.
struct RecordingCanvas : Canvas2D {
  // One shape serves the three draw calls, and what a kind doesn't use is zero, null or upper
  // left. The calls below fill it by position, so a change in the order of these fields must be
  // made there too.
  struct Item {
    enum class Kind { Rect, Circle, Text } kind;
    Rect rect;
    Color color;
    // Borrowed: the address is kept for comparison and nothing here keeps the texture alive.
    const Texture* texture = nullptr;
    float radius = 0;  // corner radius or circle radius
    std::string text;
    float pixelSize = 0;
    TextAlign align = TextAlign::UpperLeft;
  };
  std::vector<Item> items;
  Vec2 size{1280, 720};

  Vec2 screenSize() const override { return size; }
  void drawRect(const Rect& r, const Color& c, const Texture* t, float cornerRadius) override {
    items.push_back({Item::Kind::Rect, r, c, t, cornerRadius, {}, 0, TextAlign::UpperLeft});
  }
  void drawCircle(Vec2 center, float radius, const Color& c) override {
    // The centre goes into the rect's position with a zero size, so a hit test on this rect would
    // find nothing.
    items.push_back({Item::Kind::Circle, {center.x, center.y, 0, 0}, c, nullptr, radius, {}, 0, TextAlign::UpperLeft});
  }
  void drawText(std::string_view s, const Rect& box, float px, const Color& c, TextAlign align) override {
    // The view is copied into a string, because the item outlives the caller's buffer.
    items.push_back({Item::Kind::Text, box, c, nullptr, 0, std::string(s), px, align});
  }
  Vec2 measureText(std::string_view s, float px) override {
    int codePoints = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted. "Olá" is four bytes
    // but three characters, so at 20 px it measures 30 by 25.
    for (unsigned char ch : s) codePoints += (ch & 0xC0) != 0x80;
    return {float(codePoints) * px * 0.5f, px * 1.25f};
  }
};

// Counts the pointer events its object receives and keeps the last of each.
struct PointerLog : Component {
  int downs = 0, ups = 0, drags = 0, clicks = 0;
  std::vector<PointerEvent> dragEvents;
  PointerEvent lastDown, lastUp, lastClick;
  void onPointerDown(const PointerEvent& e) override { ++downs, lastDown = e; }
  void onPointerUp(const PointerEvent& e) override { ++ups, lastUp = e; }
  void onPointerDrag(const PointerEvent& e) override { ++drags, dragEvents.push_back(e); }
  void onPointerClick(const PointerEvent& e) override { ++clicks, lastClick = e; }
};

// A headless world with a screen, Input and (unless told otherwise) a recording Canvas2D.
struct UiWorld {
  Screen screen;
  RecordingCanvas canvas2d;
  World world;
  Input& input;

  // The comma expression hands over the screen before Input is created. Members are built in
  // declared order and destroyed in reverse, so the world goes before the screen and canvas it
  // points to.
  explicit UiWorld(int width = 1280, int height = 720, bool withCanvas2D = true)
      : screen{width, height, 96.0f}, input((world.provide(&screen), world.ensure<Input>())) {
    canvas2d.size = {float(width), float(height)};
    if (withCanvas2D) world.provide<Canvas2D>(&canvas2d);
  }

  void frame(float dt = 0.02f) {
    // Cleared before the frame rather than after it, so the items remain readable once frame()
    // returns.
    canvas2d.items.clear();
    world.frame(dt);
  }

  GameObject& makeCanvas(int sortOrder = 0, const char* name = "Canvas") {
    GameObject& g = world.scene().createObject(name);
    g.addComponent<RectTransform>();
    g.addComponent<Canvas>().sortOrder = sortOrder;
    return g;
  }

  // An element positioned by anchor, pivot, anchored position and size.
  GameObject& makeElement(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                          Vec2 pivot = {0.5f, 0.5f}) {
    return platform::uiElement(world.scene(), parent, name, anchor, position, size, pivot);
  }
  GameObject& makeImage(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                        Color color = Color::white()) {
    GameObject& g = makeElement(parent, name, anchor, position, size);
    g.addComponent<Image>().color = color;
    return g;
  }

  void down(int id, Vec2 px) { input.injectFingerPixels(id, TouchPhase::Began, px); }
  void move(int id, Vec2 px) { input.injectFingerPixels(id, TouchPhase::Moved, px); }
  void up(int id, Vec2 px) { input.injectFingerPixels(id, TouchPhase::Ended, px); }
  // Down in one frame, up in the next.
  void tap(int id, Vec2 px) {
    down(id, px);
    frame();
    up(id, px);
    frame();
  }
};

}  // namespace platform::test
