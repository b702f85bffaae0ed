#include "platform/net/PictureDecode.hpp"

#include <fmt/format.h>
#include <stb_image.h>

#include <cstdint>
#include <string_view>

namespace platform::net {

namespace {
// Downloads are PNG files. The stb_image the game links (Debian's, of 2022-09) reads many more
// formats, and fuzzing found its readers unsafe on hostile files: a JPEG Huffman table of more
// than 256 codes writes past the decoder's tables, a corrupt JPEG scan reads 16 MB before one,
// and its PNM reader overflows. A download is given to its PNG reader only.
bool isPng(std::string_view b) { return b.starts_with("\x89PNG\r\n\x1a\n"); }

// stb grows its buffer to a data chunk's declared length before reading it: a 100-byte file
// declaring 2 GB would make it allocate 2 GB. Every chunk must lie within the file.
bool pngChunksFit(std::string_view b) {
  auto be32 = [&](size_t i) {
    return uint32_t(uint8_t(b[i])) << 24 | uint32_t(uint8_t(b[i + 1])) << 16 | uint32_t(uint8_t(b[i + 2])) << 8 |
           uint32_t(uint8_t(b[i + 3]));
  };
  for (size_t p = 8; p + 8 <= b.size();) {
    const uint64_t length = be32(p);
    if (length + 12 > b.size() - p) return false;
    if (b.substr(p + 4, 4) == "IEND") break;
    p += 12 + length;
  }
  return true;
}
}  // namespace

void decodePicture(WebResponse& res, int maxSide) {
  if (!isPng(res.body)) {
    res.result = WebResponse::Result::Failed;
    res.error = "not a picture the game takes (a PNG file)";
    res.body.clear();
    return;
  }
  if (!pngChunksFit(res.body)) {
    res.result = WebResponse::Result::Failed;
    res.error = "the picture does not decode (a PNG chunk runs past the end of the file)";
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
