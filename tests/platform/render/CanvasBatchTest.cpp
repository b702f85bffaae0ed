#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderFixture.hpp"
#include "platform/render/gl/CanvasBatch.hpp"

namespace platform::test {
namespace {

// A long session: one big draw (the dev overlay's) queued after a number of small ones that
// changes from screen to screen, so that it lands at a new place in the command list each time.
// What the list keeps must follow what a frame queues, not grow with every place the big draw
// has been (before: 60 frames kept 60 copies of its storage).
TEST(CanvasBatch, StorageFollowsWhatAFrameQueuesNotEveryDrawEverQueued) {
  RenderFixture f(false);
  ASSERT_TRUE(f.ready());
  gl::CanvasBatch canvas(false, nullptr);
  ASSERT_TRUE(canvas.ok());
  const std::vector<gl::CanvasBatch::RawVertex> vertices(4, {0, 0, 0, 0, 0xffffffffu});
  const std::vector<uint32_t> small = {0, 1, 2, 0, 2, 3};
  const std::vector<uint32_t> big(30000, 0);
  auto frame = [&](int smallDraws, size_t bigIndices) {
    for (int i = 0; i < smallDraws; ++i) canvas.raw(vertices.data(), vertices.size(), small.data(), small.size(), 0, nullptr);
    if (bigIndices) canvas.raw(vertices.data(), vertices.size(), big.data(), bigIndices, 0, nullptr);
    canvas.clear();
  };
  for (int place = 0; place < 60; ++place) frame(place, big.size());
  EXPECT_LE(canvas.storedIndices(), 2 * big.size() + 60 * 1024) << "with the big draw queued once a frame";
  // The storage of what is no longer queued goes too.
  frame(60, 0);
  EXPECT_LE(canvas.storedIndices(), 61 * 1024u);
  // A frame's own draws keep their room from frame to frame.
  frame(10, big.size());
  frame(10, big.size());
  EXPECT_GE(canvas.storedIndices(), big.size());
}

}  // namespace
}  // namespace platform::test
