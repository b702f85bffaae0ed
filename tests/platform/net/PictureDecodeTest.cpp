#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

#include "platform/net/PictureDecode.hpp"

namespace {

using platform::net::WebResponse;

std::string jpegPicture() {
  unsigned char pixels[16 * 16 * 3];
  for (size_t i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 13);
  std::string out;
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
      &out, 16, 16, 3, pixels, 80);
  return out;
}

WebResponse decoded(std::string body) {
  WebResponse res;
  res.result = WebResponse::Result::Success;
  res.body = std::move(body);
  platform::net::decodePicture(res, 4096);
  return res;
}

// A JPEG whose Huffman table lists more codes than a table holds made the decoder write past
// its tables; such a file is refused, and a sound JPEG still decodes.
TEST(PictureDecode, AJpegWithAnOversizedHuffmanTableIsRefused) {
  const std::string good = jpegPicture();
  const WebResponse ok = decoded(good);
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.width, 16);

  const size_t dht = good.find("\xFF\xC4");
  ASSERT_NE(dht, std::string::npos);
  std::string bad = good;
  for (size_t i = 0; i < 16; ++i) bad[dht + 5 + i] = '\x20';  // 16 lengths of 32 codes: 512 codes
  const WebResponse refused = decoded(bad);
  EXPECT_EQ(refused.result, WebResponse::Result::Failed);
  EXPECT_NE(refused.error.find("Huffman table"), std::string::npos) << refused.error;
  EXPECT_TRUE(refused.rgba.empty());
}

// stb's readers of the other formats it knows show undefined behaviour on hostile files (a PNM
// header whose numbers overflow); downloads are PNG or JPEG.
TEST(PictureDecode, OnlyPngAndJpegAreDecoded) {
  std::string png;
  unsigned char pixel[4] = {1, 2, 3, 255};
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
      &png, 1, 1, 4, pixel, 4);
  EXPECT_TRUE(decoded(png).ok());
  EXPECT_TRUE(decoded(jpegPicture()).ok());
  const std::string others[] = {
      "P6\n2 4\n" + std::string(45, '5') + "\n",   // PNM, maximum value overflowing an int
      "P6\n1 1\n255\n\x01\x02\x03",             // a sound PNM
      std::string("BM") + std::string(60, '\0'),       // BMP
      "GIF89a\x01\x00\x01\x00\x80\x00\x00",      // GIF
  };
  for (const std::string& body : others) {
    const WebResponse r = decoded(body);
    EXPECT_EQ(r.result, WebResponse::Result::Failed) << body.substr(0, 6);
    EXPECT_NE(r.error.find("PNG or JPEG"), std::string::npos) << r.error;
  }
}

}  // namespace
