#include "platform/render/gl/CanvasBatch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/Shaders.hpp"

namespace platform::gl {

namespace {
uint8_t unit8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

CanvasBatch::CanvasBatch(bool gles, std::shared_ptr<Font> font) : font_(std::move(font)) {
  program_.build("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment, gles);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, localX)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, halfW)));
  glBindVertexArray(0);
}

CanvasBatch::~CanvasBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

CanvasBatch::Command& CanvasBatch::commandFor(const Texture* t, GLuint glTexture, const Rect* clip) {
  if (!commands_.empty()) {
    Command& last = commands_.back();
    bool sameClip = (clip == nullptr && !last.clip) ||
                    (clip && last.clip && clip->x == last.clipRect.x && clip->y == last.clipRect.y &&
                     clip->width == last.clipRect.width && clip->height == last.clipRect.height);
    if (last.texture == t && last.glTexture == glTexture && sameClip) return last;
  }
  Command c;
  c.texture = t;
  c.glTexture = glTexture;
  c.firstIndex = indices_.size();
  if (clip) {
    c.clip = true;
    c.clipRect = *clip;
  }
  commands_.push_back(c);
  return commands_.back();
}

void CanvasBatch::quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float mode,
                       float radius) {
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const uint8_t col[4] = {unit8(c.r), unit8(c.g), unit8(c.b), unit8(c.a)};
  const float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
  const float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  const float lx[4] = {-hw, hw, hw, -hw};
  const float ly[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({xs[i], ys[i], us[i], vs[i], {col[0], col[1], col[2], col[3]}, lx[i], ly[i], mode, radius, hw, hh});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CanvasBatch::rect(const Rect& r, const Color& c, const Texture* texture, float cornerRadius) {
  if (!(r.width > 0) || !(r.height > 0) || c.a <= 0) return;
  const float mode = cornerRadius > 0 ? 1.0f : 0.0f;
  const float radius = std::max(cornerRadius, 0.0f);
  if (!texture && font_) {
    // Plain shapes sample the atlas's white texel, so they batch with text.
    Vec2 w = font_->whiteUv();
    Command& cmd = commandFor(font_->atlas().get(), 0, nullptr);
    quad(r, w.x, w.y, w.x, w.y, c, mode, radius);
    cmd.indexCount += 6;
    return;
  }
  Command& cmd = commandFor(texture, 0, nullptr);
  quad(r, 0, 0, 1, 1, c, mode, radius);
  cmd.indexCount += 6;
}

void CanvasBatch::circle(Vec2 center, float radius, const Color& c) {
  if (!(radius > 0) || c.a <= 0) return;
  rect({center.x - radius, center.y - radius, radius * 2, radius * 2}, c, nullptr, radius);
}

void CanvasBatch::text(std::string_view utf8, const Rect& box, float pixelSize, const Color& c, TextAlign align) {
  if (!font_ || utf8.empty() || !(pixelSize > 0) || c.a <= 0) return;
  Vec2 block;
  std::vector<float> lineWidths;
  std::vector<int> lineOf;
  std::vector<Font::PlacedGlyph> glyphs = font_->layout(utf8, pixelSize, &block, &lineWidths, &lineOf);
  const int a = static_cast<int>(align);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = box.y + (row == 0 ? 0.0f : row == 1 ? (box.height - block.y) * 0.5f : box.height - block.y);
  Command& cmd = commandFor(font_->atlas().get(), 0, nullptr);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& g = glyphs[i];
    float lw = lineWidths[static_cast<size_t>(lineOf[i])];
    float left = box.x + (column == 0 ? 0.0f : column == 1 ? (box.width - lw) * 0.5f : box.width - lw);
    Rect q{left + g.quad.x, top + g.quad.y, g.quad.width, g.quad.height};
    quad(q, g.glyph.u0, g.glyph.v0, g.glyph.u1, g.glyph.v1, c, 2.0f, 0);
    cmd.indexCount += 6;
  }
}

Vec2 CanvasBatch::measure(std::string_view utf8, float pixelSize) {
  return font_ ? font_->measure(utf8, pixelSize) : Vec2{};
}

void CanvasBatch::raw(const RawVertex* v, size_t vertexCount, const uint32_t* idx, size_t indexCount, GLuint texture,
                      const Rect* clip) {
  Command& cmd = commandFor(nullptr, texture, clip);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (size_t i = 0; i < vertexCount; ++i) {
    Vertex out{};
    out.x = v[i].x;
    out.y = v[i].y;
    out.u = v[i].u;
    out.v = v[i].v;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&v[i].rgba);
    std::copy(bytes, bytes + 4, out.color);
    vertices_.push_back(out);
  }
  for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + idx[i]);
  cmd.indexCount += indexCount;
}

void CanvasBatch::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void CanvasBatch::flush(GpuCache& cache, int width, int height) {
  if (commands_.empty() || !program_.ok() || width <= 0 || height <= 0) {
    clear();
    return;
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uScreen", static_cast<float>(width), static_cast<float>(height));
  program_.set("uTexture", 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t vb = vertices_.size() * sizeof(Vertex), ib = indices_.size() * sizeof(uint32_t);
  if (vb > vboBytes_) vboBytes_ = std::max(vb, vboBytes_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (ib > iboBytes_) iboBytes_ = std::max(ib, iboBytes_ * 2);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), indices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (const Command& c : commands_) {
    if (c.indexCount == 0) continue;
    GLuint tex = c.texture ? cache.texture(c.texture) : (c.glTexture ? c.glTexture : cache.whiteTexture());
    glBindTexture(GL_TEXTURE_2D, tex);
    if (c.clip) {
      glEnable(GL_SCISSOR_TEST);
      int x = static_cast<int>(std::floor(c.clipRect.x)), y = static_cast<int>(std::floor(c.clipRect.y));
      int w = static_cast<int>(std::ceil(c.clipRect.width)), h = static_cast<int>(std::ceil(c.clipRect.height));
      glScissor(x, height - (y + h), std::max(w, 0), std::max(h, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(c.firstIndex * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  clear();
}

}  // namespace platform::gl
