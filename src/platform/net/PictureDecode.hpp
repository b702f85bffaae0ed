#pragma once
#include "platform/net/WebRequest.hpp"

namespace platform::net {

// Decodes a downloaded picture's body (a PNG file) into four bytes a pixel, on the worker
// thread. A body that is not a PNG file, does not decode, or is wider or taller than `maxSide`
// pixels (measured from its header, before any pixel is decoded) fails the response with the
// reason. On success the body is dropped and `rgba`, `width` and `height` hold the picture.
void decodePicture(WebResponse& res, int maxSide);

}  // namespace platform::net
