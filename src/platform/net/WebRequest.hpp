#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::net {

class WebClient;

// What a download gave.
struct WebResponse {
  enum class Result { Pending, Success, Failed, Cancelled };
  Result result = Result::Pending;
  long httpStatus = 0;  // 0 when no answer came
  std::string body;     // the bytes received (empty for a decoded picture)
  std::string error;    // Failed: what went wrong, for the log
  // Picture requests: the decoded picture, four bytes a pixel (RGBA), rows from the top.
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool ok() const { return result == Result::Success; }
};

// One download, made by WebClient. It runs on the client's worker thread; its answer is handed
// over on the main thread at a frame's input step, and only then does isDone() turn true.
// Main thread only.
class WebRequest {
 public:
  enum class Kind { Text, Picture };
  struct Limits {
    std::size_t maxBytes = 64 * 1024;  // a larger answer fails (and is cut off at this size)
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;       // the whole request, answer included
    int maxRedirects = 3;
  };

  WebRequest(std::string url, Kind kind, Limits limits, WebClient* client);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  Kind kind() const { return kind_; }
  const Limits& limits() const { return limits_; }
  bool isDone() const { return done_; }
  const WebResponse& response() const { return response_; }
  // Moves the answer out (a decoded picture without a copy); the request keeps its result only.
  WebResponse takeResponse() {
    WebResponse out = std::move(response_);
    response_ = {};
    response_.result = out.result;
    response_.httpStatus = out.httpStatus;
    return out;
  }
  bool ok() const { return done_ && response_.ok(); }
  // Stops the download: the request is done at once, Cancelled, and its answer is dropped.
  void cancel();
  bool cancelRequested() const { return cancelled_.load(); }

 private:
  friend class WebClient;
  std::string url_;
  Kind kind_;
  Limits limits_;
  WebClient* client_;
  bool done_ = false;
  WebResponse response_;  // main thread
 public:
  // The worker's answer until it is handed over; only the worker touches it before that.
  WebResponse workerResult;

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace platform::net
