/*
 * Turns pointer positions into hue, saturation and value, and those into a colour, textures and a
 * drawing. A press chooses the square or the bar, and drags then feed that part through pick() and
 * applyHsv() until the same pointer goes up. The picked hue, saturation and value are kept beside
 * the RGB colour because greys and black cannot give them back. Input and drawing both use
 * layout(), so the areas that react are the ones shown.
 */
#include "platform/ui/ColorPicker.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Canvas2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
constexpr int kSquareTexels = 32;  // the GPU's bilinear filter smooths it to a full gradient
constexpr int kHueTexels = 64;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Made here rather than by Texture::create, which lives with the renderer the UI does not link.
TexturePtr makeTexture(int w, int h) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(static_cast<size_t>(w * h * 4), 0);
  t->repeat = false;
  return t;
}

void put(Texture& t, int x, int y, const Color& c) {
  uint8_t* p = &t.rgba[static_cast<size_t>((y * t.width + x) * 4)];
  const float ch[4] = {c.r, c.g, c.b, c.a};
  // Clamping comes before the cast so that a channel outside 0..1 cannot wrap around in the byte;
  // 0.5 becomes 127.5 and is stored as 128.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(clamp01(ch[i]) * 255.0f));
}

void toHsv(const Color& c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  v = mx;
  // Black has no largest channel to divide by, so its saturation is 0.
  s = mx > 0 ? d / mx : 0;
  if (d <= 0) return;  // grey: the hue stays where it was
  float hh;
  if (mx == c.r) hh = std::fmod((c.g - c.b) / d, 6.0f);
  else if (mx == c.g) hh = (c.b - c.r) / d + 2;
  else hh = (c.r - c.g) / d + 4;
  h = hh * 60.0f;
  // Reds with more blue than green come out negative: {1, 0, 0.5} gives -0.5, then -30, which
  // wraps to 330 degrees.
  if (h < 0) h += 360.0f;
}
}  // namespace

Color ColorPicker::fromHsv(float hueDegrees, float s, float v, float a) {
  // The second fmod brings negative hues into range: -30 becomes 330, then 5.5 sixths of the
  // circle. With s and v at 1 that lands in the default case with x = 0.5, giving {1, 0, 0.5}.
  const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, a};
}

ColorPicker& ColorPicker::addTo(GameObject& object) {
  auto& picker = object.addComponent<ColorPicker>();
  object.addComponent<ColorPickerGraphic>().picker = &picker;
  return picker;
}

void ColorPicker::setColor(const Color& c) {
  // Runs before the equality check, so hue, saturation and value follow c even when listeners hear
  // nothing. For a grey, hue_ keeps its earlier value.
  toHsv(c, hue_, saturation_, value_);
  if (c == color_) return;
  color_ = c;
  onColorChanged.invoke(color_);
}

void ColorPicker::applyHsv() {
  // Several picks can share one colour: at value 0 every hue is black, so moving the bar changes
  // hue_ and its marker without a call to listeners.
  const Color c = fromHsv(hue_, saturation_, value_, color_.a);
  if (c == color_) return;
  color_ = c;
  onColorChanged.invoke(color_);
}

ColorPicker::Layout ColorPicker::layout(const Rect& r) {
  // For a 200 x 200 element the gap is 8, the swatch 32 high and the bar 28 wide, which leaves a
  // 164 x 160 square and puts the bar at x = 172.
  const float gap = std::min(r.width, r.height) * 0.04f;
  const float swatchH = r.height * 0.16f;
  const float barW = std::max(r.width * 0.14f, 1.0f);
  Layout l;
  l.square = {r.x, r.y, r.width - barW - gap, r.height - swatchH - gap};
  l.bar = {r.x + r.width - barW, r.y, barW, l.square.height};
  l.swatch = {r.x, r.y + r.height - swatchH, r.width, swatchH};
  return l;
}

void ColorPicker::pick(Vec2 p, bool start) {
  const RectTransform* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  const Layout l = layout(rt->rect());
  if (start) {
    // Chosen only at the press: a drag that leaves the part keeps driving it, clamped to its edge,
    // and a press on the swatch or a gap does nothing until the next press.
    dragging_ = l.square.contains(p) ? Part::Square : l.bar.contains(p) ? Part::Bar : Part::None;
  }
  if (dragging_ == Part::Square) {
    // The divisor is at least 1, so a square squeezed to no width cannot cause a division by zero.
    saturation_ = clamp01((p.x - l.square.x) / std::max(l.square.width, 1.0f));
    value_ = 1 - clamp01((p.y - l.square.y) / std::max(l.square.height, 1.0f));
    applyHsv();
  } else if (dragging_ == Part::Bar) {
    // Bottom of the bar is hue 0, its top 360 (the same red); just below the top stays below 360.
    hue_ = (1 - clamp01((p.y - l.bar.y) / std::max(l.bar.height, 1.0f))) * 360.0f;
    applyHsv();
  }
}

void ColorPicker::onPointerDown(const PointerEvent& e) {
  // -100 in pointer_ means that no pointer is held.
  if (pointer_ != -100) return;  // one finger at a time
  pointer_ = e.pointerId;
  pick(e.position, true);
}

void ColorPicker::onPointerDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) pick(e.position, false);
}

void ColorPicker::onPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -100;
  dragging_ = Part::None;
}

const Texture* ColorPicker::squareTexture() const {
  if (!square_) {
    square_ = makeTexture(kSquareTexels, kSquareTexels);
  }
  // squareHue_ starts at -1, outside the hues the picker holds, so the first call always fills the
  // texture.
  if (squareHue_ != hue_) {
    squareHue_ = hue_;
    // Row 0 has value 1 and column 0 saturation 0, the same directions pick() uses. Dividing by
    // the size less one puts exact 0 and 1 on the edge texels.
    for (int y = 0; y < kSquareTexels; ++y)
      for (int x = 0; x < kSquareTexels; ++x)
        put(*square_, x, y, fromHsv(hue_, static_cast<float>(x) / (kSquareTexels - 1),
                                        1 - static_cast<float>(y) / (kSquareTexels - 1)));
    ++square_->version;
  }
  return square_.get();
}

const Texture* ColorPicker::hueTexture() {
  // Built on the first call and shared by all pickers, since the bar looks the same whatever is
  // picked.
  static const TexturePtr bar = [] {
    TexturePtr t = makeTexture(1, kHueTexels);
    for (int y = 0; y < kHueTexels; ++y)
      put(*t, 0, y, fromHsv((1 - static_cast<float>(y) / (kHueTexels - 1)) * 360.0f, 1, 1));
    return t;
  }();
  return bar.get();
}

void ColorPickerGraphic::draw(Canvas2D& canvas) const {
  const ColorPicker* p = picker.get();
  const RectTransform* rt = rectTransform();
  if (!p || !rt) return;
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  const ColorPicker::Layout l = ColorPicker::layout(r);
  const Color tint = drawColor();
  canvas.drawRect(l.square, tint, p->squareTexture());
  canvas.drawRect(l.bar, tint, ColorPicker::hueTexture());
  Color swatch = p->color();
  swatch.a = 1;  // the preview shows the paint as it looks on the bike
  canvas.drawRect(l.swatch, swatch, nullptr, l.swatch.height * 0.2f);
  // Rings on the picked point and the picked hue: white outside, the colour inside.
  const float ring = std::max(6.0f, std::min(r.width, r.height) * 0.035f);
  // The inverse of the mapping in pick(), so the ring sits under the finger: in a 164 x 160
  // square, saturation 0.5 and value 0.75 are 82 across and 40 down.
  const Vec2 at{l.square.x + p->saturation() * l.square.width, l.square.y + (1 - p->value()) * l.square.height};
  canvas.drawCircle(at, ring, Color::white());
  canvas.drawCircle(at, ring * 0.7f, swatch);
  const float hueY = l.bar.y + (1 - p->hue() / 360.0f) * l.bar.height;
  canvas.drawRect({l.bar.x - 3, hueY - 4, l.bar.width + 6, 8}, Color::white(), nullptr, 3);
}

}  // namespace platform
