#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Canvas2D.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform::gl {

class GpuCache;

// The 2D items of one frame drawn over the 3D frame in as few draws as their kinds and textures
// allow. Plain shapes (rectangles, rounded ones, circles) draw with a program that reads no
// texture: on software rasterisers the texture read was most of the user interface's cost, and
// a shader runs both sides of a branch. An item joins an earlier draw of its kind when it
// overlaps nothing queued since; overlapping items keep their call order.
class CanvasBatch {
 public:
  CanvasBatch(bool gles, std::shared_ptr<Font> font);
  ~CanvasBatch();
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;
  bool ok() const { return program_.ok() && shapes_.ok(); }

  void rect(const Rect& r, const Color& c, const Texture* texture, float cornerRadius);
  void circle(Vec2 center, float radius, const Color& c);
  void text(std::string_view utf8, const Rect& box, float pixelSize, const Color& c, TextAlign align);
  Vec2 measure(std::string_view utf8, float pixelSize);

  // Raw triangles with their own GL texture and an optional clip rectangle (the dev overlay).
  struct RawVertex {
    float x, y, u, v;
    uint32_t rgba;  // bytes r, g, b, a in memory order
  };
  void raw(const RawVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount, GLuint texture,
           const Rect* clip);

  bool empty() const { return used_ == 0; }
  // After the first frame, into the window's framebuffer and drawing no pixel: the shapes
  // program, if that frame drew its shapes through the text's, so that a software rasteriser
  // compiles it now rather than in the next frame.
  void drawDeferredShapes(int width, int height);
  // Draws and clears everything queued, into the bound framebuffer of `width` x `height` pixels.
  void flush(GpuCache& cache, int width, int height);
  void clear();
  // Indices the command list has room for, queued or not.
  size_t storedIndices() const;

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t color[4];
    float localX, localY, mode, radius;
    float halfW, halfH;
  };
  struct Command {
    bool shape = false;  // drawn by the untextured program
    const Texture* texture = nullptr;
    GLuint glTexture = 0;  // used when texture is null and this is not 0
    bool clip = false;
    Rect clipRect;
    // Raw triangles may lie anywhere: nothing moves past them.
    bool barrier = false;
    std::vector<uint32_t> indices;
    // The screen boxes of its first items, and the box around all of them.
    std::vector<Rect> covers;
    Rect bounds;
    bool overlaps(const Rect& r) const;
    void cover(const Rect& r);
  };
  // The draw an item of this kind, texture and clip joins; `bounds` null for one that may lie
  // anywhere.
  Command& commandFor(bool shape, const Texture* t, GLuint glTexture, const Rect* clip, const Rect* bounds);
  void quad(Command& cmd, const Rect& r, float u0, float v0, float u1, float v1, const Color& c, float mode,
            float radius);
  // The first frame's plain shapes draw with the text's program, through the atlas' white block
  // (the same pixels), when text is drawn too: a software rasteriser compiles a program's machine
  // code at its first draw, and the first frame on screen waits for it; the shapes' own program,
  // which spares their pixels the texture read, takes over from the next frame.
  void drawShapesAsText();
  // Over the whole window, blended, no depth: what every 2D draw is compiled for.
  static void setDrawState(int width, int height);

  Program program_, shapes_;
  std::shared_ptr<Font> font_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  // Commands in draw order; the first `used_` are this frame's (the rest keep their storage).
  std::vector<Command> commands_;
  size_t used_ = 0;
  bool flushed_ = false;
  bool shapesDeferred_ = false;
  std::vector<size_t> firstIndex_;  // of each command's run, while flushing
  std::vector<Rect> glyphQuads_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
};

}  // namespace platform::gl
