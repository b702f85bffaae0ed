#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

// A real HTTP server on 127.0.0.1 (a free port), for download tests. Every path answers as
// set with serve(); unknown paths give 404. Hostile answers on purpose: Hang never answers,
// Huge streams 50 MB, HalfClose promises 10 kB and hangs up after 1 kB, Redirect loops.
class HttpTestServer {
 public:
  enum class Mode { Normal, Hang, Huge, HalfClose, Redirect };
  struct Reply {
    int status = 200;
    std::string body;
    std::string type = "text/plain";
    Mode mode = Mode::Normal;
  };

  HttpTestServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
    // One request a connection: an idle kept-alive connection would hold stop() for seconds.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~HttpTestServer() {
    closing_ = true;
    server_.stop();
    thread_.join();
  }

  void serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  void serveText(const std::string& path, std::string body) { serve(path, {200, std::move(body)}); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  int port() const { return port_; }

 private:
  void answer(const httplib::Request& req, httplib::Response& res) {
    Reply r;
    {
      std::lock_guard lock(mutex_);
      ++hits_[req.path];
      auto it = replies_.find(req.path);
      if (it == replies_.end()) {
        res.status = 404;
        return;
      }
      r = it->second;
    }
    res.status = r.status;
    switch (r.mode) {
      case Mode::Normal: res.set_content(r.body, r.type.c_str()); break;
      case Mode::Hang:
        while (!closing_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        break;
      case Mode::Huge:
        res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
          static const std::string chunk(64 * 1024, 'x');
          if (closing_ || offset >= 50u * 1024 * 1024) {
            sink.done();
            return true;
          }
          return sink.write(chunk.data(), chunk.size());
        });
        break;
      case Mode::HalfClose:
        res.set_content_provider(10000, r.type.c_str(), [](size_t offset, size_t, httplib::DataSink& sink) {
          if (offset > 0) return false;  // hang up after the first kilobyte
          static const std::string part(1000, 'y');
          return sink.write(part.data(), part.size());
        });
        break;
      case Mode::Redirect: res.set_redirect(req.path); break;
    }
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> closing_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, int> hits_;
};

}  // namespace test_support
