// Warning lines stay on top of everything a frame draws until their owner withdraws them.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/ui/Notices.hpp"

namespace platform::test {
namespace {

TEST(Notices, LinesAreDrawnOverTheFrameUntilWithdrawn) {
  UiWorld w;
  GameObject& canvas = w.makeCanvas();
  // The image fills the whole screen in a blue that the test can recognise again among the drawn
  // items.
  w.makeImage(canvas, "Fundo", {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color(0, 0, 1, 1));
  Notices& n = Notices::of(w.world);
  n.set("store", "primeiro aviso");
  n.set("other", "outro aviso");
  // Setting a line again under the same owner replaces its text and keeps its place, so "store"
  // stays ahead of "other".
  n.set("store", "aviso trocado");
  EXPECT_EQ(n.lines(), (std::vector<std::string>{"aviso trocado", "outro aviso"}));
  w.frame();
  std::vector<std::string> texts;
  // Starts past the last index so that std::min finds the first notice. With no notice drawn the
  // later loop would check nothing, but the comparison of texts would already fail.
  size_t firstNotice = w.canvas2d.items.size();
  for (size_t i = 0; i < w.canvas2d.items.size(); ++i) {
    const auto& item = w.canvas2d.items[i];
    if (item.kind == RecordingCanvas::Item::Kind::Text && item.text.find("aviso") != std::string::npos) {
      texts.push_back(item.text);
      firstNotice = std::min(firstNotice, i);
      EXPECT_LT(item.rect.y, 200.0f) << "at the top of the screen";
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"aviso trocado", "outro aviso"}));
  for (size_t i = firstNotice; i < w.canvas2d.items.size(); ++i)
    EXPECT_NE(w.canvas2d.items[i].color, Color(0, 0, 1, 1)) << "the scene's interface is drawn before, not over them";
  n.clear("store");
  n.clear("other");
  w.frame();
  // Once both owners have cleared their lines, the next frame must draw neither.
  for (const auto& item : w.canvas2d.items) EXPECT_EQ(item.text.find("aviso"), std::string::npos);
}

}  // namespace
}  // namespace platform::test
