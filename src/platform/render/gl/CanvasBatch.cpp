/*
 * Turns the rectangles, circles, text and raw triangles queued during a frame into indexed
 * triangles, and draws them in one flush(). Each item adds its vertices to one shared array, while
 * its indices go to the command that commandFor() picks, so joining an earlier draw moves indices
 * alone. flush() joins the commands' index runs into one buffer, uploads both arrays and issues
 * one draw for each command that has indices. It ends by clearing the queue, which keeps most of
 * its storage for the next frame. All of the GL work, from construction to destruction, needs the
 * context to be current.
 */
#include "platform/render/gl/CanvasBatch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/Shaders.hpp"

namespace platform::gl {

namespace {
uint8_t unit8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The comparisons are strict, so boxes that only share an edge do not overlap: one spanning x 0 to
// 10 and one starting at 10 can still be reordered.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool sameClip(const Rect* clip, bool hasClip, const Rect& r) {
  return (clip == nullptr && !hasClip) || (clip && hasClip && clip->x == r.x && clip->y == r.y &&
                                           clip->width == r.width && clip->height == r.height);
}
}  // namespace

// The font may be null: text() then queues nothing and measure() returns zero. The vertex array
// records the attribute layout and the index buffer binding, so the index buffer is bound while
// vao_ is, and drawing later needs vao_ alone for both.
CanvasBatch::CanvasBatch(bool gles, std::shared_ptr<Font> font) : font_(std::move(font)) {
  program_.build("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment, gles);
  shapes_.build("canvas shapes", shaders::kCanvasVertex, shaders::kCanvasShapeFragment, gles);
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
  // Normalised, so the shader receives the four bytes as floats from 0 to 1.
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

namespace {
// How far back an item looks for a draw of its kind, and how many item boxes a draw keeps before
// it stands for the box around them all: a screen of a thousand small items stays linear.
constexpr size_t kLookBack = 8;
constexpr size_t kCovers = 16;
// Indices a place in the command list keeps between frames whatever it held (4 KB, some 170 quads).
constexpr size_t kKeptIndices = 1024;
}  // namespace

// The outer box rejects most cases cheaply. Once the list of boxes is full, later items may have
// no box of their own, so anything touching the outer box counts as overlapping. That can cost an
// extra draw but cannot break the order.
bool CanvasBatch::Command::overlaps(const Rect& r) const {
  if (!overlap(bounds, r)) return false;
  if (covers.size() >= kCovers) return true;
  return std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return overlap(c, r); });
}

// The first box replaces the empty bounds instead of being united with them, since a union would
// stretch the bounds to the screen's origin.
void CanvasBatch::Command::cover(const Rect& r) {
  if (covers.empty() && bounds.width <= 0) {
    bounds = r;
  } else {
    // The far edges are taken before bounds.x and bounds.y move. With bounds from 10 to 30 and an
    // item from 5 to 15, x1 is 30, x becomes 5 and the width 25.
    const float x1 = std::max(bounds.x + bounds.width, r.x + r.width), y1 = std::max(bounds.y + bounds.height, r.y + r.height);
    bounds.x = std::min(bounds.x, r.x);
    bounds.y = std::min(bounds.y, r.y);
    bounds.width = x1 - bounds.x;
    bounds.height = y1 - bounds.y;
  }
  if (covers.size() < kCovers) covers.push_back(r);
}

// The reference returned points into commands_, and a later call may reallocate that vector, so
// callers add their indices before asking for another command.
CanvasBatch::Command& CanvasBatch::commandFor(bool shape, const Texture* t, GLuint glTexture, const Rect* clip,
                                              const Rect* bounds) {
  // Back through the queued draws while the item overlaps none of them: it may join one of its
  // kind there without changing what any pixel shows.
  for (size_t i = used_, looked = 0; i-- > 0 && looked < kLookBack; ++looked) {
    // The match is tested before the overlap: an item may overlap the draw it joins, because its
    // indices go after those already there and triangles of one draw blend in index order. Only
    // the different draws passed on the way back must be clear of it.
    Command& c = commands_[i];
    if (c.shape == shape && c.texture == t && c.glTexture == glTexture && sameClip(clip, c.clip, c.clipRect) &&
        !c.barrier && bounds) {
      c.cover(*bounds);
      return c;
    }
    if (!bounds || c.barrier || c.overlaps(*bounds)) break;
  }
  // A place left from an earlier frame is reused with its storage, so every field is set again
  // below; a stale clip or barrier would otherwise carry over.
  if (used_ == commands_.size()) commands_.emplace_back();
  Command& c = commands_[used_++];
  c.shape = shape;
  c.texture = t;
  c.glTexture = glTexture;
  c.clip = clip != nullptr;
  c.clipRect = clip ? *clip : Rect{};
  c.barrier = bounds == nullptr;
  c.indices.clear();
  c.covers.clear();
  c.bounds = Rect{};
  if (bounds) c.cover(*bounds);
  return c;
}

// Adds four corners, clockwise from the top left, and two triangles. The local coordinates run
// from the centre, -hw to hw and -hh to hh. Callers pass mode 0 for square corners, 1 for rounded
// ones and 2 for glyphs.
void CanvasBatch::quad(Command& cmd, const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float mode,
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
  // Indices are absolute positions in vertices_: with 8 vertices queued before, the quad adds 8,
  // 9, 10, 8, 10, 11. They stay right whichever command receives them.
  cmd.indices.insert(cmd.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CanvasBatch::rect(const Rect& r, const Color& c, const Texture* texture, float cornerRadius) {
  // Written as !(x > 0) so that a NaN size is dropped along with zero and negative ones.
  if (!(r.width > 0) || !(r.height > 0) || c.a <= 0) return;
  const float mode = cornerRadius > 0 ? 1.0f : 0.0f;
  const float radius = std::max(cornerRadius, 0.0f);
  quad(commandFor(texture == nullptr, texture, 0, nullptr, &r), r, 0, 0, 1, 1, c, mode, radius);
}

void CanvasBatch::circle(Vec2 center, float radius, const Color& c) {
  if (!(radius > 0) || c.a <= 0) return;
  // A circle is a square whose corner radius is half its side: centre (50, 50) and radius 10 give
  // a 20 x 20 box at (40, 40).
  rect({center.x - radius, center.y - radius, radius * 2, radius * 2}, c, nullptr, radius);
}

// The block of lines is placed vertically as a whole, while each line is placed horizontally by
// its own width. The box only positions the text; glyphs that run past it are not clipped.
void CanvasBatch::text(std::string_view utf8, const Rect& box, float pixelSize, const Color& c, TextAlign align) {
  if (!font_ || utf8.empty() || !(pixelSize > 0) || c.a <= 0) return;
  Vec2 block;
  std::vector<float> lineWidths;
  std::vector<int> lineOf;
  std::vector<Font::PlacedGlyph> glyphs = font_->layout(utf8, pixelSize, &block, &lineWidths, &lineOf);
  if (glyphs.empty()) return;
  const int a = static_cast<int>(align);
  // The alignment counts along rows of three: 5 gives column 2 and row 1, so right and middle.
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = box.y + (row == 0 ? 0.0f : row == 1 ? (box.height - block.y) * 0.5f : box.height - block.y);
  // The quads are worked out before any is queued, because commandFor() needs the box around the
  // whole text to choose a draw. The member vector saves an allocation per call.
  std::vector<Rect>& quads = glyphQuads_;
  quads.clear();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& g = glyphs[i];
    float lw = lineWidths[static_cast<size_t>(lineOf[i])];
    float left = box.x + (column == 0 ? 0.0f : column == 1 ? (box.width - lw) * 0.5f : box.width - lw);
    const Rect q{left + g.quad.x, top + g.quad.y, g.quad.width, g.quad.height};
    quads.push_back(q);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x + q.width);
    y1 = std::max(y1, q.y + q.height);
  }
  const Rect bounds{x0, y0, x1 - x0, y1 - y0};
  Command& cmd = commandFor(false, font_->atlas().get(), 0, nullptr, &bounds);
  for (size_t i = 0; i < glyphs.size(); ++i)
    quad(cmd, quads[i], glyphs[i].glyph.u0, glyphs[i].glyph.v0, glyphs[i].glyph.u1, glyphs[i].glyph.v1, c, 2.0f, 0);
}

Vec2 CanvasBatch::measure(std::string_view utf8, float pixelSize) {
  return font_ ? font_->measure(utf8, pixelSize) : Vec2{};
}

// The null bounds make this command a barrier, so raw triangles get a draw of their own and later
// items cannot join anything before it. The caller's indices count from its own first vertex and
// are shifted by base.
void CanvasBatch::raw(const RawVertex* v, size_t vertexCount, const uint32_t* idx, size_t indexCount, GLuint texture,
                      const Rect* clip) {
  Command& cmd = commandFor(false, nullptr, texture, clip, nullptr);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (size_t i = 0; i < vertexCount; ++i) {
    // Zeroed so that mode and radius are 0, as for a plain rectangle.
    Vertex out{};
    out.x = v[i].x;
    out.y = v[i].y;
    out.u = v[i].u;
    out.v = v[i].v;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&v[i].rgba);
    std::copy(bytes, bytes + 4, out.color);
    vertices_.push_back(out);
  }
  for (size_t i = 0; i < indexCount; ++i) cmd.indices.push_back(base + idx[i]);
}

void CanvasBatch::drawShapesAsText() {
  if (!font_) return;
  const Texture* atlas = font_->atlas().get();
  const auto begin = commands_.begin(), end = commands_.begin() + static_cast<std::ptrdiff_t>(used_);
  // Without queued text from the atlas, the shapes keep their own program, since switching them
  // would not spare a program's first draw.
  if (!std::any_of(begin, end, [&](const Command& c) { return !c.shape && c.texture == atlas && !c.indices.empty(); })) return;
  const Vec2 white = font_->whiteUv();
  for (auto c = begin; c != end; ++c) {
    if (!c->shape) continue;
    shapesDeferred_ = true;
    c->shape = false;
    c->texture = atlas;
    // All the vertices of a shape get the same texture coordinate, so the texture read is constant
    // across it. Corners shared by two triangles are simply written twice.
    for (uint32_t i : c->indices) {
      vertices_[i].u = white.x;
      vertices_[i].v = white.y;
    }
  }
}

void CanvasBatch::setDrawState(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor, GL_ONE, so coverage adds up properly: alpha 0.5 over an empty
  // target stores 0.5, where GL_SRC_ALPHA would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void CanvasBatch::drawDeferredShapes(int width, int height) {
  if (!shapesDeferred_ || !shapes_.ok()) return;
  shapesDeferred_ = false;
  // flush()'s state and one triangle of no area: no pixel changes.
  setDrawState(width, height);
  shapes_.use();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const Vertex triangle[3] = {};
  // glBufferSubData needs storage that is large enough. Overwriting the start of the buffers does
  // no harm, as flush() fills them afresh before it draws.
  if (vboBytes_ < sizeof(triangle)) {
    vboBytes_ = sizeof(triangle);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(triangle), triangle);
  // Indexed, as flush() draws.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const uint32_t indices[3] = {0, 1, 2};
  if (iboBytes_ < sizeof(indices)) {
    iboBytes_ = sizeof(indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof(indices), indices);
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void CanvasBatch::clear() {
  // Each place in the command list keeps its storage for the next frame's draw there, but no
  // more than twice what this frame queued at it: kept whole, every place would come to hold the
  // biggest draw ever queued at it (the dev overlay's runs of thousands of indices land wherever
  // the screen's own draws leave them), a few MB more with every screen a long session shows.
  for (size_t i = 0; i < commands_.size(); ++i) {
    std::vector<uint32_t>& indices = commands_[i].indices;
    // Places past used_ may still hold indices from an earlier frame; they count as nothing
    // queued.
    const size_t queued = i < used_ ? indices.size() : 0;
    // With 3000 indices queued the limit is 6000: a capacity of 5000 stays, one of 8000 is shrunk.
    if (indices.capacity() <= std::max(kKeptIndices, 2 * queued)) continue;
    if (queued == 0) std::vector<uint32_t>().swap(indices);
    else indices.shrink_to_fit();
  }
  vertices_.clear();
  indices_.clear();
  used_ = 0;
}

size_t CanvasBatch::storedIndices() const {
  size_t n = 0;
  for (const Command& c : commands_) n += c.indices.capacity();
  return n;
}

void CanvasBatch::flush(GpuCache& cache, int width, int height) {
  // The queue is dropped even when nothing can be drawn, so that items do not pile up into the
  // next frame.
  if (used_ == 0 || !ok() || width <= 0 || height <= 0) {
    clear();
    return;
  }
  // Set past the early return, so the first frame is the first one that really draws.
  if (!flushed_) {
    flushed_ = true;
    drawShapesAsText();
  }
  // One index buffer, each command's run in draw order.
  firstIndex_.clear();
  // Runs of 6, 12 and 6 indices start at 0, 6 and 18. Empty commands get an entry too, which keeps
  // firstIndex_ in step with commands_.
  for (size_t i = 0; i < used_; ++i) {
    firstIndex_.push_back(indices_.size());
    indices_.insert(indices_.end(), commands_[i].indices.begin(), commands_[i].indices.end());
  }
  setDrawState(width, height);
  // Uniforms belong to a program, so both need the screen size. program_ comes last and stays in
  // use, which the uTexture call and `bound` below rely on.
  for (Program* p : {&shapes_, &program_}) {
    p->use();
    p->set("uScreen", static_cast<float>(width), static_cast<float>(height));
  }
  program_.set("uTexture", 0);
  const Program* bound = &program_;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t vb = vertices_.size() * sizeof(Vertex), ib = indices_.size() * sizeof(uint32_t);
  // At least doubles when it grows, so a slowly growing interface does not resize each frame: 1000
  // bytes become 2000 for a need of 1100, but 5000 for a need of 5000.
  if (vb > vboBytes_) vboBytes_ = std::max(vb, vboBytes_ * 2);
  // Respecifying the storage with no data lets the driver hand out fresh memory instead of waiting
  // for draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (ib > iboBytes_) iboBytes_ = std::max(ib, iboBytes_ * 2);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), indices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (size_t i = 0; i < used_; ++i) {
    const Command& c = commands_[i];
    if (c.indices.empty()) continue;
    const Program* want = c.shape ? &shapes_ : &program_;
    if (want != bound) {
      want->use();
      bound = want;
    }
    if (!c.shape) {
      GLuint tex = c.texture ? cache.texture(c.texture) : (c.glTexture ? c.glTexture : cache.whiteTexture());
      glBindTexture(GL_TEXTURE_2D, tex);
    }
    if (c.clip) {
      glEnable(GL_SCISSOR_TEST);
      int x = static_cast<int>(std::floor(c.clipRect.x)), y = static_cast<int>(std::floor(c.clipRect.y));
      int w = static_cast<int>(std::ceil(c.clipRect.width)), h = static_cast<int>(std::ceil(c.clipRect.height));
      // Clip rectangles count rows from the top and glScissor from the bottom: in a height of 720,
      // y 100 and h 50 give 570. Negative sizes are raised to 0 because GL rejects them.
      glScissor(x, height - (y + h), std::max(w, 0), std::max(h, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // With an index buffer bound, the pointer argument is a byte offset into it: first index 18
    // becomes 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex_[i] * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  clear();
}

}  // namespace platform::gl
