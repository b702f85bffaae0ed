// The local promotion server the game's build settings point at: it serves the files of
// assets/promo/ (the link list) and the panel's pictures, drawn at start from jogos.json.
//   empina_promo_server [--port 8765] [--dir assets/promo] [--font FILE.ttf] [--delay-ms N]
// --delay-ms holds every answer that long (to watch the panel fill one picture at a time).
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "PromoPictures.hpp"

namespace {
httplib::Server* gServer = nullptr;
void onSignal(int) {
  if (gServer) gServer->stop();
}
}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  int delayMs = 0;
  std::string dir = EMPINA_PROMO_DIR;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "empina_promo_server: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--port") port = std::atoi(next().c_str());
    else if (a == "--dir") dir = next();
    else if (a == "--font") font = next();
    else if (a == "--delay-ms") delayMs = std::atoi(next().c_str());
    else {
      std::fprintf(stderr, "usage: empina_promo_server [--port N] [--dir DIR] [--font FILE.ttf] [--delay-ms N]\n");
      return 2;
    }
  }
  std::string error;
  const auto pictures = promo::drawPictures(dir, font, error);
  if (!error.empty()) std::fprintf(stderr, "empina_promo_server: %s; serving no pictures\n", error.c_str());

  httplib::Server server;
  gServer = &server;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  if (!server.set_mount_point("/", dir)) {
    std::fprintf(stderr, "empina_promo_server: %s is not a folder\n", dir.c_str());
    return 1;
  }
  for (const auto& [name, png] : pictures) {
    server.Get("/" + name, [&png = png, delayMs](const httplib::Request&, httplib::Response& res) {
      if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      res.set_content(png, "image/png");
    });
  }
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::printf("%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
    std::fflush(stdout);
  });
  std::printf("Promotion server on http://127.0.0.1:%d/ serving %s (%zu pictures)\n", port, dir.c_str(), pictures.size());
  std::fflush(stdout);
  if (!server.listen("127.0.0.1", port)) {
    std::fprintf(stderr, "empina_promo_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  return 0;
}
