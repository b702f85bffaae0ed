#include "platform/net/PictureDecode.hpp"

#include <fmt/format.h>
#include <stb_image.h>

#include <string_view>

namespace platform::net {

namespace {
// The stb_image the game links (Debian's, of 2022-09) writes past its Huffman tables when a
// JPEG's table segment lists more than 256 codes: a downloaded file could overwrite the
// decoder's memory. Every place stb could read such a segment starts with the bytes FF C4, so
// each one is checked as stb would read it, and a file with an oversized table is refused.
bool jpegHuffmanTablesFit(std::string_view b) {
  auto byte = [&](size_t i) -> unsigned { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; };
  // stb takes a file for a JPEG when it starts with FF, any number of fill bytes FF, then D8.
  size_t soi = 1;
  while (soi < b.size() && byte(soi) == 0xFF) ++soi;
  if (byte(0) != 0xFF || byte(soi) != 0xD8) return true;
  for (size_t at = b.find("\xFF\xC4"); at != std::string_view::npos; at = b.find("\xFF\xC4", at + 1)) {
    size_t p = at + 2;
    long left = long(byte(p) << 8 | byte(p + 1)) - 2;
    p += 2;
    while (left > 0 && p < b.size()) {
      const unsigned q = byte(p++);
      if ((q >> 4) > 1 || (q & 15) > 3) break;  // stb stops at a bad table header
      unsigned codes = 0;
      for (int i = 0; i < 16; ++i) codes += byte(p++);
      if (codes > 256) return false;
      p += codes;
      left -= 17 + long(codes);
    }
  }
  return true;
}
// The web's picture formats. stb reads many more (BMP, GIF, PSD, TGA, HDR, PIC, PNM), and
// its readers of those show undefined behaviour on hostile files; a download is not given to them.
bool pngOrJpeg(std::string_view b) {
  if (b.starts_with("\x89PNG\r\n\x1a\n")) return true;
  size_t soi = 1;
  while (soi < b.size() && static_cast<unsigned char>(b[soi]) == 0xFF) ++soi;
  return !b.empty() && static_cast<unsigned char>(b[0]) == 0xFF && soi < b.size() &&
         static_cast<unsigned char>(b[soi]) == 0xD8;
}
}  // namespace

void decodePicture(WebResponse& res, int maxSide) {
  if (!pngOrJpeg(res.body)) {
    res.result = WebResponse::Result::Failed;
    res.error = "not a picture the game takes (PNG or JPEG)";
    res.body.clear();
    return;
  }
  if (!jpegHuffmanTablesFit(res.body)) {
    res.result = WebResponse::Result::Failed;
    res.error = "the picture does not decode (a JPEG Huffman table of more than 256 codes)";
    res.body.clear();
    return;
  }
  const auto* bytes = reinterpret_cast<const stbi_uc*>(res.body.data());
  const int len = static_cast<int>(res.body.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) {
    res.result = WebResponse::Result::Failed;
    res.error = fmt::format("not a picture ({})", stbi_failure_reason());
    return;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    res.result = WebResponse::Result::Failed;
    res.error = fmt::format("a picture of {} x {} pixels is too large", w, h);
    return;
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes, len, &w, &h, &comp, 4);
  if (!pixels) {
    res.result = WebResponse::Result::Failed;
    res.error = fmt::format("the picture does not decode ({})", stbi_failure_reason());
    return;
  }
  res.width = w;
  res.height = h;
  res.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  res.body.clear();
  res.body.shrink_to_fit();
}

}  // namespace platform::net
