/*
 * Runs downloads on one worker thread and hands their results to the game once a frame. start()
 * queues a request and wakes the worker, which runs it as a curl transfer, gathers the answer in
 * workerResult and puts the request on `finished`; beginFrame() then moves the answer into
 * response_ and marks the request done. The mutex guards both queues, the stop flag and the
 * publishing of the curl pointers. A request's workerResult belongs to the worker until the
 * request is on `finished`, and to the frame after that.
 */
#include "platform/net/WebClient.hpp"

#include <algorithm>
#include <condition_variable>
#include <map>

#include "platform/core/Log.hpp"
#include "platform/net/CurlLibrary.hpp"
#include "platform/net/PictureDecode.hpp"
#include "platform/scene/World.hpp"

namespace platform::net {

namespace {

// Returning 0 for a piece of data makes curl abort the transfer, and end() keeps the error text
// set here. With maxBytes 1000 and 900 bytes held, 100 more still fit and 101 do not.
size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<WebRequest*>(user);
  const size_t n = size * count;
  if (r->cancelRequested()) return 0;
  std::string& body = r->workerResult.body;
  if (body.size() + n > r->limits().maxBytes) {
    r->workerResult.error = fmt::format("the answer is larger than {} bytes", r->limits().maxBytes);
    return 0;  // aborts the transfer
  }
  body.append(data, n);
  return n;
}

// Curl calls this even while no data arrives, so a cancel also ends a stalled download; a non-zero
// return aborts it.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebRequest*>(user)->cancelRequested() ? 1 : 0;
}

}  // namespace

// The worker thread and its curl multi handle. Requests come in through `incoming`, leave
// through `finished`; cancelled ones are dropped at the worker's next turn (it is woken at once).
// The worker loads libcurl itself, so a launch and the frames never wait for it; without the
// library every request fails at once, saying why.
struct WebClient::Worker {
  std::mutex mutex;
  std::condition_variable offline;  // wakes a worker that has no curl
  std::vector<std::shared_ptr<WebRequest>> incoming;
  std::vector<std::shared_ptr<WebRequest>> finished;
  bool stop = false;
  const CurlLibrary* curl = nullptr;  // set by the worker, under the mutex
  CURLM* multi = nullptr;             // likewise
  std::map<CURL*, std::shared_ptr<WebRequest>> active;  // worker thread only
  std::thread thread;

  // Started in the body, when the other members exist, as run() uses them at once.
  Worker() { thread = std::thread([this] { run(); }); }
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake();
    thread.join();
  }
  // Reaches the worker in multi_poll() or, without curl, in refuseAll(). A call made before either
  // wait is not lost: the worker looks at `incoming` and `stop` before it sleeps, and curl
  // remembers a wake-up for the next poll.
  void wake() {
    std::lock_guard lock(mutex);
    if (multi) curl->multi_wakeup(multi);
    offline.notify_one();
  }

  void begin(const std::shared_ptr<WebRequest>& r) {
    CURL* easy = curl->easy_init();
    const WebRequest::Limits& l = r->limits();
    curl->easy_setopt(easy, CURLOPT_URL, r->url().c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, long(l.maxRedirects));
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, l.totalTimeoutMs);
    // This limit works on the size the server announces; onData() counts what really arrives,
    // which covers answers that announce none.
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(l.maxBytes));
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "Empina/1.0");
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl->easy_setopt(easy, CURLOPT_XFERINFODATA, r.get());
    curl->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // The callbacks hold a bare pointer to the request, so this shared_ptr must last as long as
    // the easy handle does.
    active[easy] = r;
    curl->multi_add_handle(multi, easy);
  }

  void end(CURL* easy, CURLcode code) {
    std::shared_ptr<WebRequest> r = active[easy];
    active.erase(easy);
    WebResponse& res = r->workerResult;
    // Has to come before easy_cleanup(), which frees the handle the status is read from.
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &res.httpStatus);
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    // Not put on `finished`: cancel() has already given the request its response.
    if (r->cancelRequested()) return;
    if (code != CURLE_OK) {
      res.result = WebResponse::Result::Failed;
      if (res.error.empty())
        res.error = code == CURLE_FILESIZE_EXCEEDED
                        ? fmt::format("the answer is larger than {} bytes", r->limits().maxBytes)
                        : curl->easy_strerror(code);
    } else if (res.httpStatus < 200 || res.httpStatus > 299) {
      res.result = WebResponse::Result::Failed;
      res.error = fmt::format("HTTP status {}", res.httpStatus);
    } else {
      res.result = WebResponse::Result::Success;
      // Decoded before the mutex is taken, so a big picture does not hold up a frame. Decoding can
      // turn the success into a failure, hence the ok() check after it.
      if (r->kind() == WebRequest::Kind::Picture) decodePicture(res, kPictureMaxSide);
    }
    if (!res.ok()) res.body.clear();
    std::lock_guard lock(mutex);
    finished.push_back(std::move(r));
  }

  void run() {
    std::string why;
    const CurlLibrary* library = CurlLibrary::get(why);
    CURLM* handle = library ? library->multi_init() : nullptr;
    if (library && !handle) why = "curl_multi_init failed";
    {
      std::lock_guard lock(mutex);
      curl = library;
      multi = handle;
    }
    if (!handle) {
      refuseAll(why);
      return;
    }
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        for (auto& r : incoming) begin(r);
        incoming.clear();
      }
      for (auto it = active.begin(); it != active.end();) {
        if (it->second->cancelRequested()) {
          curl->multi_remove_handle(multi, it->first);
          curl->easy_cleanup(it->first);
          it = active.erase(it);
        } else {
          ++it;
        }
      }
      int running = 0;
      curl->multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* m = curl->multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) end(m->easy_handle, m->data.result);
      // Sleeps at most 200 ms, less when a transfer has something to do or wake() is called, and
      // without holding the mutex.
      curl->multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Transfers still running at the stop are dropped without an answer. Each easy handle leaves
    // the multi handle before that is cleaned up, the order curl asks for.
    for (auto& [easy, r] : active) {
      curl->multi_remove_handle(multi, easy);
      curl->easy_cleanup(easy);
    }
    active.clear();
    // Cleaned up and cleared in one locked step, so wake() sees either a live handle or null.
    std::lock_guard lock(mutex);
    curl->multi_cleanup(multi);
    multi = nullptr;
  }

  // No curl: every request fails as it comes, until the client goes.
  void refuseAll(const std::string& why) {
    std::unique_lock lock(mutex);
    for (;;) {
      for (auto& r : incoming) {
        r->workerResult.result = WebResponse::Result::Failed;
        r->workerResult.error = "downloads are unavailable (" + why + ")";
        finished.push_back(std::move(r));
      }
      incoming.clear();
      if (stop) return;
      // The mutex is given up during the wait; a wake-up with nothing queued just goes round
      // again.
      offline.wait(lock);
    }
  }
};

WebRequest::WebRequest(std::string url, Kind kind, Limits limits, WebClient* client)
    : url_(std::move(url)), kind_(kind), limits_(limits), client_(client) {}

// The caller sees the cancelled response at once, while the worker learns of it through the flag.
// A request that is already done keeps its response.
void WebRequest::cancel() {
  if (done_) return;
  cancelled_ = true;
  done_ = true;
  response_ = {};
  response_.result = WebResponse::Result::Cancelled;
  if (client_) client_->requestCancelled();
}

WebClient::WebClient() = default;

WebClient::~WebClient() {
  // Comes before the worker goes, as cancel() wakes it. Requests kept by others are then done, so
  // a later cancel() returns before it reaches client_.
  for (auto& r : waiting_) r->cancel();
  worker_.reset();
}

WebClient& WebClient::of(World& world) { return world.ensure<WebClient>(); }

std::shared_ptr<WebRequest> WebClient::getText(std::string url, std::size_t maxBytes) {
  return start(std::move(url), WebRequest::Kind::Text, maxBytes);
}

std::shared_ptr<WebRequest> WebClient::getPicture(std::string url, std::size_t maxBytes) {
  return start(std::move(url), WebRequest::Kind::Picture, maxBytes);
}

std::shared_ptr<WebRequest> WebClient::start(std::string url, WebRequest::Kind kind, std::size_t maxBytes) {
  WebRequest::Limits limits;
  limits.maxBytes = maxBytes;
  limits.connectTimeoutMs = settings.connectTimeoutMs;
  limits.totalTimeoutMs = settings.totalTimeoutMs;
  limits.maxRedirects = settings.maxRedirects;
  auto r = std::make_shared<WebRequest>(std::move(url), kind, limits, this);
  waiting_.push_back(r);
  // The transfer thread and curl (with its TLS libraries, about 4 MB resident) start with the
  // first download: most scenes never make one.
  if (!worker_) worker_ = std::make_unique<Worker>();
  {
    // The lock ends with this block because wake() takes the same mutex, which cannot be locked
    // twice by one thread.
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back(r);
  }
  worker_->wake();
  return r;
}

int WebClient::inFlight() const {
  return static_cast<int>(std::count_if(waiting_.begin(), waiting_.end(), [](const auto& r) { return !r->isDone(); }));
}

void WebClient::requestCancelled() {
  if (worker_) worker_->wake();
}

void WebClient::beginFrame() {
  if (!worker_) return;
  std::vector<std::shared_ptr<WebRequest>> done;
  {
    std::lock_guard lock(worker_->mutex);
    // Swapping keeps the lock short; the results are handed over after it is released.
    done.swap(worker_->finished);
  }
  for (auto& r : done) {
    if (r->done_) continue;  // cancelled meanwhile
    r->response_ = std::move(r->workerResult);
    r->done_ = true;
    if (!r->response_.ok()) log::info("Download of {} failed: {}", r->url(), r->response_.error);
  }
  // Also lets go of requests cancelled since the last frame, which may never come through
  // `finished`.
  std::erase_if(waiting_, [](const auto& r) { return r->isDone(); });
}

}  // namespace platform::net
