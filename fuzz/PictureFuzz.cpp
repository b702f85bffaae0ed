// Downloaded pictures: any body either decodes into a picture within the side limit, with four
// bytes for every pixel, or fails with a reason.
#include <string>

#include "FuzzTarget.hpp"
#include "platform/net/PictureDecode.hpp"
#include "platform/net/WebClient.hpp"

using platform::net::WebResponse;

EMPINA_FUZZ_TARGET(picture) {
  constexpr int kMaxSide = platform::net::WebClient::kPictureMaxSide;
  WebResponse res;
  res.result = WebResponse::Result::Success;
  res.body.assign(reinterpret_cast<const char*>(data), size);
  platform::net::decodePicture(res, kMaxSide);
  if (res.result != WebResponse::Result::Success) {
    FUZZ_EXPECT(!res.error.empty(), "a failed picture says why");
    FUZZ_EXPECT(res.rgba.empty(), "a failed picture has no pixels");
    return 0;
  }
  FUZZ_EXPECT(res.width > 0 && res.height > 0 && res.width <= kMaxSide && res.height <= kMaxSide, "picture size");
  FUZZ_EXPECT(res.rgba.size() == size_t(res.width) * size_t(res.height) * 4, "four bytes a pixel");
  FUZZ_EXPECT(res.body.empty(), "the body is dropped once decoded");
  return 0;
}
