/*
 * Collects timings, flags and texts by name, builds an ImGui window from them and draws it through
 * the renderer's canvas. Everything lives in one process-wide state, which the reporting calls
 * fill whether or not the overlay is shown. In a frame, beginFrame() comes first and builds the
 * window, then render() turns ImGui's draw lists into canvas triangles; the frameOpen flag links
 * the two. The ImGui context is made on the first visible frame, and shutdown() releases it
 * together with the font atlas.
 */
#include "platform/render/DevOverlay.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/gl/CanvasBatch.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/render/gl/OverlayHooks.hpp"

namespace platform {

namespace {

constexpr size_t kHistory = 120;

// A ring of the last kHistory samples. `next` is the slot to write and `count` stops at kHistory,
// so once the ring is full, `next` also points at the oldest sample.
struct Timing {
  std::array<float, kHistory> values{};
  size_t next = 0;
  size_t count = 0;
  void push(float v) {
    values[next] = v;
    next = (next + 1) % kHistory;
    count = std::min(count + 1, kHistory);
  }
  // Adding kHistory before subtracting keeps the unsigned index from wrapping below zero: with
  // next 0 the newest sample is in slot 119.
  float latest() const { return count ? values[(next + kHistory - 1) % kHistory] : 0.0f; }
  float average() const {
    float s = 0;
    // Until the ring is full the samples fill slots 0 to count - 1, and afterwards they fill every
    // slot, so summing the first `count` is right in both cases.
    for (size_t i = 0; i < count; ++i) s += values[i];
    return count ? s / static_cast<float>(count) : 0.0f;
  }
};

struct OverlayState {
  bool visible = false;
  ImGuiContext* context = nullptr;
  void* sdlWindow = nullptr;
  bool frameOpen = false;
  TexturePtr fontAtlas;
  // Sorted maps keep the rows in name order, so they don't jump about as entries are added.
  std::map<std::string, Timing> timings;
  std::map<std::string, bool*> toggles;
  std::map<std::string, std::string> texts;
  Timing frameTimes;
  uint64_t lastCounter = 0;
};

OverlayState& state() {
  static OverlayState s;
  return s;
}

// The ImGui font texture is drawn through the renderer's own texture cache; this id marks it.
ImTextureID fontTextureId() { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)); }

// Builds the context, font and SDL backend once; later calls return at the first check. shutdown()
// nulls the context, so a visible frame after it builds everything again.
bool ensureContext(Window& window) {
  OverlayState& s = state();
  if (s.context) return true;
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 6.0f;
  const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::exists(fontPath)) {
    // Inclusive first and last pairs, ended by a zero. ImGui keeps the pointer and reads it when
    // the atlas is built below, after this block has ended, so the array has to be static.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0};
    // Glyphs are rasterised at the display's real density and scaled back: at ratio 2 they are
    // baked at 30 pixels and shown at 15 units, which keeps them sharp.
    io.Fonts->AddFontFromFileTTF(fontPath, 15.0f * window.pixelRatio(), nullptr, ranges);
    io.FontGlobalScale = 1.0f / window.pixelRatio();
  } else {
    log::warn("DevOverlay: font file {} missing, using ImGui's built-in font", fontPath);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  s.fontAtlas = Texture::create(w, h);
  // ImGui owns `pixels`; the copy gives the texture its own data, four bytes per pixel.
  std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, s.fontAtlas->rgba.begin());
  io.Fonts->SetTexID(fontTextureId());
  ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()), window.glContext());
  s.sdlWindow = window.sdlWindow();
  return true;
}

void plot(const char* label, const Timing& t) {
  std::array<float, kHistory> ordered{};
  // Unrolls the ring so that the oldest sample comes first. With 3 samples and next 3 it starts at
  // slot 0; with a full ring and next 5 it starts at slot 5.
  for (size_t i = 0; i < t.count; ++i) ordered[i] = t.values[(t.next + kHistory - t.count + i) % kHistory];
  ImGui::PlotLines(label, ordered.data(), static_cast<int>(t.count), 0,
                   fmt::format("{:.2f} ms (avg {:.2f})", t.latest(), t.average()).c_str(), 0.0f,
                   std::max(33.0f, t.average() * 2.0f), ImVec2(0, 36));
}

}  // namespace

void DevOverlay::toggle() { setVisible(!state().visible); }
void DevOverlay::setVisible(bool on) { state().visible = on; }
bool DevOverlay::visible() { return state().visible; }

bool DevOverlay::processEvent(const void* sdlEvent) {
  OverlayState& s = state();
  if (!sdlEvent || !s.context || !s.visible) return false;
  ImGui::SetCurrentContext(s.context);
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  // ImGui sees the event before the switch decides who gets it, so even events reported as
  // unwanted keep its mouse and key state current.
  ImGui_ImplSDL2_ProcessEvent(e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e->type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DevOverlay::reportTiming(const std::string& name, float ms) { state().timings[name].push(ms); }
void DevOverlay::addToggle(const std::string& name, bool* flag) {
  // A null flag is ignored, because beginFrame() hands the stored pointer straight to a checkbox
  // that reads and writes through it.
  if (flag) state().toggles[name] = flag;
}
void DevOverlay::removeToggle(const std::string& name) { state().toggles.erase(name); }
void DevOverlay::setText(const std::string& key, const std::string& value) { state().texts[key] = value; }

namespace overlay {

void beginFrame(Window& window, const RenderStats& stats, QualitySettings* quality) {
  OverlayState& s = state();
  uint64_t now = SDL_GetPerformanceCounter();
  // The interval is measured before the visibility check, so the graph already has history when
  // the overlay opens. The first call has no earlier counter and records nothing.
  if (s.lastCounter)
    s.frameTimes.push(static_cast<float>(static_cast<double>(now - s.lastCounter) * 1000.0 /
                                         static_cast<double>(SDL_GetPerformanceFrequency())));
  s.lastCounter = now;
  // Cleared before the early returns, so a hidden overlay or a window without drawable area leaves
  // render() nothing to draw.
  s.frameOpen = false;
  if (!s.visible || window.drawableSize().width <= 0) return;
  if (!ensureContext(window)) return;
  ImGui::SetCurrentContext(s.context);
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  s.frameOpen = true;

  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  float avg = s.frameTimes.average();
  ImGui::Text("%.1f fps", avg > 0 ? 1000.0f / avg : 0.0f);
  plot("frame interval", s.frameTimes);
  for (auto& [name, t] : s.timings) plot(name.c_str(), t);
  ImGui::Separator();
  ImGui::Text("draw calls %d  triangles %d", stats.drawCalls, stats.triangles);
  ImGui::Text("objects %d  shadow casters %d", stats.objects, stats.shadowCasters);
  ImGui::TextUnformatted(window.contextDescription().c_str());
  if (quality) {
    int level = quality->qualityLevel();
    const auto& names = QualitySettings::names();
    if (ImGui::BeginCombo("quality", names[static_cast<size_t>(level)].c_str())) {
      for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (ImGui::Selectable(names[static_cast<size_t>(i)].c_str(), i == level)) quality->setQualityLevel(i);
      ImGui::EndCombo();
    }
  }
  if (!s.toggles.empty()) ImGui::Separator();
  for (auto& [name, flag] : s.toggles) ImGui::Checkbox(name.c_str(), flag);
  if (!s.texts.empty()) ImGui::Separator();
  // The value is an argument and not the format string, so a percent sign in it is printed as it
  // stands.
  for (auto& [key, value] : s.texts) ImGui::Text("%s: %s", key.c_str(), value.c_str());
  ImGui::End();
}

void render(gl::CanvasBatch& canvas, gl::GpuCache& cache) {
  OverlayState& s = state();
  if (!s.frameOpen || !s.context) return;
  // Each opened frame is drawn once; a second call before the next beginFrame() returns above.
  s.frameOpen = false;
  ImGui::SetCurrentContext(s.context);
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  const ImVec2 scale = data->FramebufferScale;
  const ImVec2 origin = data->DisplayPos;
  std::vector<gl::CanvasBatch::RawVertex> verts;
  std::vector<uint32_t> indices;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    verts.clear();
    // ImGui works in window units and the canvas in framebuffer pixels: with scale 2, x 10 becomes
    // 20.
    for (const ImDrawVert& v : list->VtxBuffer)
      verts.push_back({(v.pos.x - origin.x) * scale.x, (v.pos.y - origin.y) * scale.y, v.uv.x, v.uv.y, v.col});
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      indices.clear();
      // A command's indices count from its VtxOffset within the list. Adding it here makes them
      // index `verts`, which holds the whole list's vertices.
      for (unsigned i = 0; i < cmd.ElemCount; ++i) indices.push_back(cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
      // ClipRect holds two corners (x1, y1, x2, y2), while Rect wants a corner and a size.
      Rect clip{(cmd.ClipRect.x - origin.x) * scale.x, (cmd.ClipRect.y - origin.y) * scale.y,
                (cmd.ClipRect.z - cmd.ClipRect.x) * scale.x, (cmd.ClipRect.w - cmd.ClipRect.y) * scale.y};
      // The marker id is swapped for the cached font texture; other ids are taken as GL texture
      // names.
      GLuint tex = cmd.TextureId == fontTextureId() ? cache.texture(s.fontAtlas)
                                                    : static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId));
      canvas.raw(verts.data(), verts.size(), indices.data(), indices.size(), tex, &clip);
    }
  }
}

void shutdown() {
  OverlayState& s = state();
  if (!s.context) return;
  ImGui::SetCurrentContext(s.context);
  // The backend has to go before the context, since it shuts down through the current context's
  // IO.
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(s.context);
  s.context = nullptr;
  s.sdlWindow = nullptr;
  s.frameOpen = false;
  s.fontAtlas.reset();
}

}  // namespace overlay

}  // namespace platform
