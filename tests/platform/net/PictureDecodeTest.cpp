#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

#include "platform/net/PictureDecode.hpp"

namespace {

using platform::net::WebResponse;

void appendTo(void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); }

std::string jpegPicture() {
  unsigned char pixels[16 * 16 * 3];
  for (size_t i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 13);
  std::string out;
  stbi_write_jpg_to_func(appendTo, &out, 16, 16, 3, pixels, 80);
  return out;
}

WebResponse decoded(std::string body) {
  WebResponse res;
  res.result = WebResponse::Result::Success;
  res.body = std::move(body);
  platform::net::decodePicture(res, 4096);
  return res;
}

// The image library's other readers are unsafe on hostile files (a JPEG Huffman table of 512
// codes writes past the decoder's tables; a PNM header's numbers overflow): a download decodes
// only as PNG, and everything else fails with the reason, however sound the file.
TEST(PictureDecode, OnlyPngFilesAreDecoded) {
  std::string png;
  unsigned char pixel[4] = {1, 2, 3, 255};
  stbi_write_png_to_func(appendTo, &png, 1, 1, 4, pixel, 4);
  const WebResponse ok = decoded(png);
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.width, 1);

  std::string hugeTable = jpegPicture();
  const size_t dht = hugeTable.find("\xFF\xC4");
  ASSERT_NE(dht, std::string::npos);
  for (size_t i = 0; i < 16; ++i) hugeTable[dht + 5 + i] = '\x20';  // 16 lengths of 32 codes
  const std::string others[] = {
      jpegPicture(),
      hugeTable,
      "P6\n2 4\n" + std::string(45, '5') + "\n",
      "P6\n1 1\n255\n\x01\x02\x03",
      std::string("BM") + std::string(60, '\0'),
      "GIF89a\x01\x00\x01\x00\x80\x00\x00",
  };
  for (const std::string& body : others) {
    const WebResponse r = decoded(body);
    EXPECT_EQ(r.result, WebResponse::Result::Failed) << body.substr(0, 6);
    EXPECT_NE(r.error.find("PNG"), std::string::npos) << r.error;
    EXPECT_TRUE(r.rgba.empty());
  }
}

// The decoder grows its buffer to a chunk's declared length before reading it: a small file
// claiming a 2 GB data chunk is refused instead of costing 2 GB.
TEST(PictureDecode, APngChunkLongerThanTheFileIsRefused) {
  std::string png;
  unsigned char pixel[4] = {1, 2, 3, 255};
  stbi_write_png_to_func(appendTo, &png, 1, 1, 4, pixel, 4);
  const size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  png.replace(idat - 4, 4, "\x7f\xff\xff\xf0", 4);
  const WebResponse r = decoded(png);
  EXPECT_EQ(r.result, WebResponse::Result::Failed);
  EXPECT_NE(r.error.find("chunk"), std::string::npos) << r.error;
}

}  // namespace
