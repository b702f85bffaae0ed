#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/WebRequest.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {
class World;
}

namespace platform::net {

// Web downloads for the game (libcurl inside): every transfer runs on one worker thread, and
// finished requests are handed to the main thread at the frame's input step. Only http and
// https are spoken, on redirects too; certificates and host names are verified; every request
// has a connect timeout, a whole-request timeout and a size limit; pictures are decoded on the
// worker, so the main thread only uploads them.
class WebClient : public Subsystem {
 public:
  static constexpr std::size_t kTextLimit = 64 * 1024;          // link lists and other text
  static constexpr std::size_t kPictureLimit = 4 * 1024 * 1024;  // a picture's file
  // Pixels; larger pictures are refused. The promotion panel shows 640 x 360 pictures, and a few
  // hundred kilobytes of PNG may inflate to any size within the side: at 4096 one picture held
  // 64 MB of pixels and as much again while it decoded.
  static constexpr int kPictureMaxSide = 1024;

  // Applied to requests made from then on.
  struct Settings {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    int maxRedirects = 3;
  };
  Settings settings;

  WebClient();
  explicit WebClient(World&) : WebClient() {}
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  static WebClient& of(World& world);

  std::shared_ptr<WebRequest> getText(std::string url, std::size_t maxBytes = kTextLimit);
  std::shared_ptr<WebRequest> getPicture(std::string url, std::size_t maxBytes = kPictureLimit);
  // Requests started and not yet done (a cancelled one is done).
  int inFlight() const;
  // Hands finished requests over; the World calls it at the input step.
  void beginFrame() override;

 private:
  friend class WebRequest;
  struct Worker;
  std::shared_ptr<WebRequest> start(std::string url, WebRequest::Kind kind, std::size_t maxBytes);
  void requestCancelled();

  std::unique_ptr<Worker> worker_;
  std::vector<std::shared_ptr<WebRequest>> waiting_;  // main thread: started, not yet done
};

}  // namespace platform::net
