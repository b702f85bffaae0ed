/*
 * Runs WebClient against a local HTTP server and checks how requests end: with an answer, a
 * failure or a cancellation. A request is started with getText or getPicture and returns at once;
 * its answer is handed over during a later world frame, so the tests run frames until isDone and
 * only then read the response. The client also has to keep frames short while a server stalls,
 * drop the body of a failed or cancelled request, and refuse addresses and certificates it should
 * not accept.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/scene/World.hpp"
#include "support/HttpTestServer.hpp"
#include "support/TestPictures.hpp"

namespace {

using platform::net::WebClient;
using platform::net::WebRequest;
using platform::net::WebResponse;
using Mode = test_support::HttpTestServer::Mode;

// The member order matters: client is bound through world and so must come after it, and since
// members are destroyed in reverse order, the server outlives the world.
struct WebClientTest : ::testing::Test {
  test_support::HttpTestServer server;
  platform::World world;
  WebClient& client = WebClient::of(world);

  WebClientTest() {
    client.settings.connectTimeoutMs = 1000;
    // Shorter than runUntilDone's 5 seconds, so a server that never answers ends in a failed
    // request and not in a test that gives up waiting.
    client.settings.totalTimeoutMs = 1500;
  }
  // Runs frames until the request is done (at most `seconds` of real time); the longest frame's
  // wall time in milliseconds.
  double runUntilDone(const WebRequest& r, double seconds = 5) {
    // The loop also ends when the time is up, so callers have to check the request itself; the
    // returned time says nothing about success.
    double longest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r.isDone() && std::chrono::steady_clock::now() < end) {
      const auto t0 = std::chrono::steady_clock::now();
      world.frame(0.02f);
      // Only the frame is timed; the sleep after it gives the download real time to proceed and is
      // left out.
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return longest;
  }
};

TEST_F(WebClientTest, TextArrivesOnTheMainThreadAtAFrame) {
  server.serveText("/links.txt", "https://example.org/a\ncom.example.b\n");
  auto r = client.getText(server.url("/links.txt"));
  // Time enough for the local answer to arrive. No frame has run, so the request must still count
  // as in flight.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(r->isDone()) << "handed over only at a frame";
  EXPECT_EQ(client.inFlight(), 1);
  runUntilDone(*r);
  ASSERT_TRUE(r->ok()) << r->response().error;
  EXPECT_EQ(r->response().httpStatus, 200);
  EXPECT_EQ(r->response().body, "https://example.org/a\ncom.example.b\n");
  EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(WebClientTest, BadAnswersFailCleanlyWithoutLongFrames) {
  server.serve("/404", {404, "nada"});
  server.serve("/500", {500, "erro"});
  server.serve("/hang", {200, "", "text/plain", Mode::Hang});
  server.serve("/huge", {200, "", "text/plain", Mode::Huge});
  server.serve("/half", {200, "", "text/plain", Mode::HalfClose});
  server.serve("/loop", {302, "", "text/plain", Mode::Redirect});
  // The signature is a correct PNG one, so the failure has to come from what follows it. The
  // length 8 is the signature's size in bytes.
  server.serve("/corrupt.png", {200, std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture", "image/png"});
  // 5 MB is over the 4 MB limit for a picture file.
  server.serve("/big.png", {200, std::string(5 * 1024 * 1024, 'p'), "image/png"});
  struct Case {
    const char* path;
    bool picture;
  };
  // "/huge" is asked for both as text and as a picture, because the two have different size
  // limits.
  for (Case c : {Case{"/404", false}, Case{"/500", false}, Case{"/hang", false}, Case{"/huge", false},
                 Case{"/half", false}, Case{"/loop", false}, Case{"/corrupt.png", true}, Case{"/big.png", true},
                 Case{"/huge", true}}) {
    SCOPED_TRACE(c.path);
    auto r = c.picture ? client.getPicture(server.url(c.path)) : client.getText(server.url(c.path));
    const double longest = runUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->response().result, WebResponse::Result::Failed);
    EXPECT_FALSE(r->response().error.empty());
    // The server did send a body for "/404" and "/500"; an error page must not reach the caller as
    // if it were content.
    EXPECT_TRUE(r->response().body.empty());
    EXPECT_TRUE(r->response().rgba.empty());
    EXPECT_LT(longest, 50.0);
  }
}

TEST_F(WebClientTest, PictureIsDecodedOffTheMainThread) {
  server.serve("/p.png", {200, test_support::pngPicture(8, 4, {255, 0, 0, 255}), "image/png"});
  auto r = client.getPicture(server.url("/p.png"));
  runUntilDone(*r);
  ASSERT_TRUE(r->ok()) << r->response().error;
  EXPECT_EQ(r->response().width, 8);
  EXPECT_EQ(r->response().height, 4);
  // Four bytes a pixel: 8 * 4 * 4 = 128. The downloaded file itself is dropped after decoding, so
  // body is empty below.
  ASSERT_EQ(r->response().rgba.size(), 8u * 4 * 4);
  EXPECT_EQ(r->response().rgba[0], 255);
  EXPECT_EQ(r->response().rgba[1], 0);
  EXPECT_TRUE(r->response().body.empty());
}

TEST_F(WebClientTest, CancelEndsARequestAtOnceAndDropsItsAnswer) {
  server.serve("/hang", {200, "", "text/plain", Mode::Hang});
  server.serveText("/ok", "ok");
  auto hang = client.getText(server.url("/hang"));
  auto ok = client.getText(server.url("/ok"));
  hang->cancel();
  ok->cancel();
  // Checked before a frame runs: cancelling takes effect in the call itself, unlike an answer.
  EXPECT_TRUE(hang->isDone());
  EXPECT_EQ(hang->response().result, WebResponse::Result::Cancelled);
  EXPECT_EQ(client.inFlight(), 0);
  // At least 100 ms of frames, in which the answer of "/ok" could still come in; it must not
  // overwrite the cancelled result.
  for (int i = 0; i < 20; ++i) {
    world.frame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(ok->response().result, WebResponse::Result::Cancelled);
  EXPECT_TRUE(ok->response().body.empty());
}

TEST_F(WebClientTest, OnlyWebAddressesAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
    SCOPED_TRACE(url);
    // A refused address still gives a request that ends as Failed, so callers need no separate
    // path for it.
    auto r = client.getText(url);
    runUntilDone(*r);
    EXPECT_EQ(r->response().result, WebResponse::Result::Failed);
    EXPECT_TRUE(r->response().body.empty());
  }
}

TEST_F(WebClientTest, ClosingTheClientDuringADownloadDoesNotWait) {
  server.serve("/hang", {200, "", "text/plain", Mode::Hang});
  auto own = std::make_unique<WebClient>();
  // Far longer than the 1 second allowed below, so a quick close cannot be the timeout's doing.
  own->settings.totalTimeoutMs = 60000;
  auto r = own->getText(server.url("/hang"));
  // Lets the download get under way, so that the client is closed in the middle of it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto t0 = std::chrono::steady_clock::now();
  own.reset();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
  // The request outlives its client, and closing the client finishes it without a further frame.
  EXPECT_EQ(r->response().result, WebResponse::Result::Cancelled);
  r->cancel();  // harmless once the client is gone
}

// A server whose certificate no authority signed is refused: certificates are checked.
TEST_F(WebClientTest, UntrustedCertificateIsRefused) {
  // The process id keeps test runs at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("empina-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  const std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl makes the test certificate";
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  const int port = tls.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until stop, hence the thread. From here to the join, use EXPECT and
  // not ASSERT: an early return would destroy a running thread, which ends the whole program.
  std::thread serving([&] { tls.listen_after_bind(); });
  // Waits up to 500 * 2 ms = 1 second for the server to listen, so that the request does not
  // arrive too early.
  for (int i = 0; i < 500 && !tls.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));

  auto r = client.getText("https://127.0.0.1:" + std::to_string(port) + "/x");
  runUntilDone(*r);
  EXPECT_EQ(r->response().result, WebResponse::Result::Failed);
  EXPECT_TRUE(r->response().body.empty());
  // Speaking TLS to a plain server fails too, rather than falling back to plain text.
  server.serveText("/plain", "plain");
  auto plain = client.getText("https://127.0.0.1:" + std::to_string(server.port()) + "/plain");
  runUntilDone(*plain);
  EXPECT_EQ(plain->response().result, WebResponse::Result::Failed);
  // Before the join, which would otherwise wait forever. The files are removed last, once the
  // server is done.
  tls.stop();
  serving.join();
  std::filesystem::remove_all(dir);
}

}  // namespace
