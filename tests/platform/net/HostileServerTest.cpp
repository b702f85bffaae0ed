// Downloads from a server that means harm or is simply broken, all at once: the game's frames
// never wait on the network, every request ends, a good answer still comes through beside the
// bad ones, and memory stays bounded however much the server sends.
#include <gtest/gtest.h>


#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ProcessMemory.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/scene/World.hpp"
#include "support/HttpTestServer.hpp"
#include "support/TestPictures.hpp"

namespace {

using platform::net::WebClient;
using platform::net::WebRequest;
using platform::net::WebResponse;
using Mode = test_support::HttpTestServer::Mode;
using Clock = std::chrono::steady_clock;
using platform::residentMegabytes;

// Nanoseconds this thread has spent ready to run but waiting for a core (0 where the kernel
// does not say). A frame's stall is its wall time less this wait: on a loaded machine the
// scheduler's delays are not the game's.
double runQueueWaitMs() {
  std::ifstream stat("/proc/thread-self/schedstat");
  double onCpu = 0, waiting = 0;
  if (!(stat >> onCpu >> waiting)) return 0;
  return waiting / 1e6;
}

struct Hostile {
  const char* path;
  test_support::HttpTestServer::Reply reply;
  bool picture;
};

std::string garbage(size_t n) {
  std::mt19937 rng(19);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

TEST(HostileServer, FramesNeverWaitAndMemoryStaysBounded) {
  test_support::HttpTestServer server;
  const Hostile cases[] = {
      {"/slow.txt", {200, "", "text/plain", Mode::Trickle}, false},
      {"/slow.png", {200, "", "image/png", Mode::Trickle}, true},
      {"/endless.txt", {200, "", "text/plain", Mode::Huge}, false},
      {"/endless.png", {200, "", "image/png", Mode::Huge}, true},
      {"/large.txt", {200, "", "text/plain", Mode::Large}, false},
      {"/large.png", {200, "", "image/png", Mode::Large}, true},
      {"/garbage.png", {200, garbage(200000), "image/png"}, true},
      {"/page.png", {200, "<html><body>not found</body></html>", "text/html"}, true},
      {"/half.png", {200, "", "image/png", Mode::HalfClose}, true},
      {"/loop.png", {302, "", "image/png", Mode::Redirect}, true},
      {"/hang.png", {200, "", "image/png", Mode::Hang}, true},
  };
  for (const Hostile& c : cases) server.serve(c.path, c.reply);
  // A real PNG of a few hundred kilobytes that inflates to 4096 x 4096 pixels (64 MB of RGBA):
  // within the file size limit, so only the side limit keeps it out.
  server.serve("/bomb.png", {200, test_support::pngPicture(4096, 4096, {9, 9, 9, 255}), "image/png"});
  // A good picture served with the wrong type, and garbage as a link list: both arrive as sent.
  server.serve("/picture.txt", {200, test_support::pngPicture(8, 8, {1, 2, 3, 255}), "text/html"});
  server.serve("/links.bin", {200, garbage(4000), "application/octet-stream"});

  platform::World world;
  WebClient& client = WebClient::of(world);
  // The test server's listen queue holds 5 connections: the rest of a burst of 13 are refused
  // once and connect on the client's retry a second later, so connecting may take that long.
  client.settings.connectTimeoutMs = 3000;
  client.settings.totalTimeoutMs = 4000;
  // Warm up the client, its worker and the allocator before the memory baseline.
  auto warm = client.getText(server.url("/links.bin"));
  while (!warm->isDone()) {
    world.frame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double before = residentMegabytes();

  std::vector<std::shared_ptr<WebRequest>> bad;
  for (const Hostile& c : cases) bad.push_back(c.picture ? client.getPicture(server.url(c.path)) : client.getText(server.url(c.path)));
  auto bomb = client.getPicture(server.url("/bomb.png"));
  auto good = client.getPicture(server.url("/picture.txt"));
  auto links = client.getText(server.url("/links.bin"));

  double worstStall = 0, worstWall = 0, peak = before;
  int frames = 0;
  const auto end = Clock::now() + std::chrono::seconds(15);
  auto allDone = [&] {
    for (auto& r : bad)
      if (!r->isDone()) return false;
    return bomb->isDone() && good->isDone() && links->isDone();
  };
  while (!allDone() && Clock::now() < end) {
    const double wait0 = runQueueWaitMs();
    const auto t0 = Clock::now();
    world.frame(0.02f);
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    worstWall = std::max(worstWall, wall);
    worstStall = std::max(worstStall, wall - (runQueueWaitMs() - wait0));
    peak = std::max(peak, residentMegabytes());
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  ASSERT_TRUE(allDone()) << "a request never ended";
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(bad[i]->response().result, WebResponse::Result::Failed);
    EXPECT_FALSE(bad[i]->response().error.empty());
    EXPECT_TRUE(bad[i]->response().rgba.empty());
  }
  EXPECT_EQ(bomb->response().result, WebResponse::Result::Failed) << "a picture larger than the panel could ever show";
  EXPECT_TRUE(bomb->response().rgba.empty());
  ASSERT_TRUE(good->ok()) << "a good picture beside the bad ones: " << good->response().error;
  EXPECT_EQ(good->response().width, 8);
  ASSERT_TRUE(links->ok()) << links->response().error;
  EXPECT_EQ(links->response().body, garbage(4000));

  std::printf("hostile server: %d frames, longest %.1f ms less run-queue wait (%.1f ms wall), resident memory %.1f MB "
              "-> peak %.1f MB\n",
              frames, worstStall, worstWall, before, peak);
  EXPECT_LT(worstStall, 50.0) << "the longest frame took " << worstWall << " ms of wall time over " << frames
                              << " frames";
  // Some 160 MB were offered; what is kept is bounded by the size limits (64 kB of text, 4 MB a
  // picture file) and the transfer buffers.
  EXPECT_LT(peak - before, 48.0) << "resident memory rose from " << before << " MB to " << peak << " MB";
}

}  // namespace
