/*
 * Breaks text into lines by measuring it with the canvas, then draws each line in its own strip of
 * the box. draw calls lines and lineHeight at the same pixel size, so breaks and spacing agree
 * with what is drawn.
 */
#include "platform/ui/TextLayout.hpp"

namespace platform {

namespace {
// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray continuation bytes).
size_t sequenceLength(unsigned char lead) {
  // The lead byte tells the length: 0xC3 gives 2, 0xE2 gives 3.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Fills lines greedily, word by word. An empty paragraph still yields one empty line, which keeps
// blank lines in the text.
void wrapParagraph(Canvas2D& canvas, std::string_view para, float px, float maxWidth, std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  while (i < para.size()) {
    size_t end = para.find(' ', i);
    if (end == std::string_view::npos) end = para.size();
    std::string_view word = para.substr(i, end - i);
    i = end + 1;
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (canvas.measureText(candidate, px).x <= maxWidth) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) {
      out.push_back(std::move(line));
      // A moved-from string has unspecified content, so it is emptied explicitly.
      line.clear();
    }
    // The word alone: split between characters while it is too wide.
    std::string piece;
    for (size_t k = 0; k < word.size();) {
      // The minimum keeps a sequence cut off at the word's end from running past it.
      const size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
      std::string next = piece + std::string(word.substr(k, n));
      // The check for an empty piece gives each piece at least one character, even in a box
      // narrower than that character.
      if (!piece.empty() && canvas.measureText(next, px).x > maxWidth) {
        out.push_back(std::move(piece));
        piece = std::string(word.substr(k, n));
      } else {
        piece = std::move(next);
      }
      k += n;
    }
    // The last piece stays open, so following words can join it.
    line = std::move(piece);
  }
  out.push_back(std::move(line));
}
}  // namespace

std::vector<std::string> TextLayout::lines(Canvas2D& canvas, std::string_view utf8, float pixelSize, float maxWidth,
                                           bool wordWrap) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t nl = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (wordWrap && maxWidth > 0)
      wrapParagraph(canvas, para, pixelSize, maxWidth, out);
    else
      out.emplace_back(para);
    // Text ending in a newline gets a final empty line: "a\n" gives "a" and "".
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

float TextLayout::lineHeight(Canvas2D& canvas, float pixelSize) {
  const float h = canvas.measureText("Hg", pixelSize).y;
  return h > 0 ? h : pixelSize * 1.2f;
}

void TextLayout::draw(Canvas2D& canvas, std::string_view utf8, const Rect& box, float pixelSize, const Color& color,
                      TextAlign align, bool wordWrap) {
  if (utf8.empty() || color.a <= 0 || pixelSize <= 0) return;
  const std::vector<std::string> ls = lines(canvas, utf8, pixelSize, box.width, wordWrap);
  const float lh = lineHeight(canvas, pixelSize);
  // Relies on the alignments being numbered row by row, three to a row: 5 gives row 1, column 2.
  const int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
  const int column = static_cast<int>(align) % 3;
  const float total = lh * static_cast<float>(ls.size());
  float top = box.y;
  // Text taller than the box overflows equally at both ends: 120 in a box of 100 starts 10 above
  // it.
  if (row == 1) top = box.y + (box.height - total) * 0.5f;
  if (row == 2) top = box.y + box.height - total;
  // The row is already in top, so each line is only centred vertically within its own strip.
  const TextAlign lineAlign = static_cast<TextAlign>(static_cast<int>(TextAlign::MiddleLeft) + column);
  for (size_t i = 0; i < ls.size(); ++i) {
    if (ls[i].empty()) continue;
    canvas.drawText(ls[i], {box.x, top + lh * static_cast<float>(i), box.width, lh}, pixelSize, color, lineAlign);
  }
}

}  // namespace platform
