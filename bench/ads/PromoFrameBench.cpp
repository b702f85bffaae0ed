// Main-thread cost of a frame of the promotion panel ("promo" scene) while its six pictures
// download from a local server, against the same panel once every picture is in.
//   bench_promo [--size WxH] [--delay-ms N] [--gles]
// Pictures are drawn as the promotion server draws them (default 1280 x 720, larger than the
// shipped ones, so decoding and upload weigh more); each answer is held --delay-ms (default 150)
// so the downloads span many frames. A frame is World::frame (input, UI, render submission,
// texture upload) plus the GL finish, in a hidden 1280 x 720 window; its main-thread work is
// the main thread's own CPU time over it (waiting for the rasteriser's threads not counted).
#include <httplib.h>
#include <time.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PromoPictures.hpp"
#include "ads/RecommendedGames.hpp"
#include "content/PromoScene.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

struct Figures {
  double median = 0, p95 = 0, worst = 0;
  size_t frames = 0;
};

Figures figures(std::vector<double> v) {
  Figures f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.frames = v.size();
  f.median = v[v.size() / 2];
  f.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
  f.worst = v.back();
  return f;
}

// CPU time of the calling thread, ms: the main thread's own work, without the time it waits
// for the rasteriser's or the downloader's threads.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double loadAverage() {
  double l = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &l) != 1) l = 0;
    std::fclose(f);
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  // The biggest pictures the game takes (1024 a side), 16:9: the worst case for decoding and upload.
  int w = 1024, h = 576, delayMs = 150;
  bool gles = false;
  std::string out;  // --benchmark_out=FILE: the figures as `make bench` reads them
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--benchmark_out=", 0) == 0) out = a.substr(16);
    if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
    else if (a == "--delay-ms" && i + 1 < argc) delayMs = std::atoi(argv[++i]);
    else if (a == "--gles") gles = true;
  }
  log::setLevel(log::Level::Warn);

  // The pictures, drawn at the asked size from the shipped description.
  const std::string dir = std::string(EMPINA_ASSETS_DIR) + "/promo";
  const std::string tmp = (std::filesystem::temp_directory_path() / "empina-promo-bench").string();
  std::filesystem::create_directories(tmp);
  std::filesystem::copy_file(dir + "/links.txt", tmp + "/links.txt", std::filesystem::copy_options::overwrite_existing);
  {
    std::ifstream in(dir + "/jogos.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    doc["width"] = w;
    doc["height"] = h;
    std::ofstream(tmp + "/jogos.json") << doc.dump();
  }
  std::string error;
  const auto pictures = promo::drawPictures(tmp, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
  if (pictures.size() != 6) {
    std::fprintf(stderr, "bench_promo: %s\n", error.c_str());
    return 1;
  }
  size_t bytes = 0;
  for (const auto& [name, png] : pictures) bytes += png.size();

  httplib::Server server;
  server.set_mount_point("/", tmp);
  for (const auto& [name, png] : pictures)
    server.Get("/" + name, [&png = png, delayMs](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      res.set_content(png, "image/png");
    });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  WindowOptions wo;
  wo.hidden = true;
  wo.vsync = false;
  wo.gles = gles;
  auto window = Window::create(wo);
  if (!window) return 1;
  Figures during, after, duringCpu, afterCpu;
  double uploadFrame = 0, firstCpu = 0, firstFrameWall = 0;
  {
    World world;
    world.ensure<Input>();
    ads::AdService::of(world);
    net::WebClient::of(world);
    Renderer& r = Renderer::of(world, *window);
    world.provide<Canvas2D>(&r);
    content::buildPromoScene(world.scene());
    RecommendedGames* promo = world.scene().findObjectOfType<RecommendedGames>(true);
    if (!promo) return 1;
    promo->gameLinks = base + "/links.txt";
    for (size_t i = 0; i < promo->ImagesURL.size(); ++i) promo->ImagesURL[i] = base + "/jogo" + std::to_string(i) + ".png";
    r.prepareShaders();
    std::vector<double> a, b, ca, cb, first;
    std::vector<double>* cpu = &first;
    auto frame = [&] {
      const auto t0 = Clock::now();
      const double c0 = threadCpuMs();
      world.frame(1.0f / 60.0f);
      r.finish();
      cpu->push_back(threadCpuMs() - c0);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      window->swap();
      return ms;
    };
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    int lastCount = 0;
    // The scene's first frame starts the downloads and builds the font atlas: counted apart.
    const double firstWall = frame();
    firstCpu = first.back();
    firstFrameWall = firstWall;
    cpu = &ca;
    while ((promo->downloading() || a.empty()) && Clock::now() < giveUp) {
      const double ms = frame();
      a.push_back(ms);
      if (promo->loadedCount != lastCount) uploadFrame = std::max(uploadFrame, ca.back());
      lastCount = promo->loadedCount;
    }
    if (promo->loadedCount != 6) std::fprintf(stderr, "bench_promo: only %d pictures arrived\n", promo->loadedCount);
    frame();  // the last picture's upload
    cpu = &cb;
    for (int i = 0; i < 120; ++i) b.push_back(frame());
    during = figures(a);
    after = figures(b);
    duringCpu = figures(ca);
    afterCpu = figures(cb);
  }
  server.stop();
  serving.join();

  std::printf("context: %s; load average %.1f\n", window->contextDescription().c_str(), loadAverage());
  std::printf("six pictures of %dx%d (%.1f MB of PNG), each answer held %d ms\n", w, h, double(bytes) / 1048576.0, delayMs);
  std::printf("promo frame while downloading, main-thread work: median %.2f ms, p95 %.2f ms, worst %.2f ms over %zu frames (target < 16 ms)%s\n",
              duringCpu.median, duringCpu.p95, duringCpu.worst, duringCpu.frames, duringCpu.p95 < 16.0 ? "" : "  [over]");
  std::printf("  the same frames swap to swap (the GL finish waits for the rasteriser): median %.2f ms, p95 %.2f ms, worst %.2f ms\n",
              during.median, during.p95, during.worst);
  std::printf("  the frames that took in a picture (upload): worst %.2f ms of main-thread work\n", uploadFrame);
  std::printf("  the scene's first frame (starts the downloads, builds the font atlas): %.2f ms main thread, %.2f ms swap to swap\n",
              firstCpu, firstFrameWall);
  std::printf("promo frame with every picture in, main-thread work: median %.2f ms, p95 %.2f ms over %zu frames; ratio of medians (downloading / all in) %.2f\n",
              afterCpu.median, afterCpu.p95, afterCpu.frames, afterCpu.median > 0 ? duringCpu.median / afterCpu.median : 0.0);
  if (!out.empty()) {
    nlohmann::json doc;
    doc["benchmarks"] = nlohmann::json::array(
        {{{"name", "promo_downloading"}, {"median_ms", duringCpu.median}, {"p95_ms", duringCpu.p95},
          {"worst_ms", duringCpu.worst}, {"upload_worst_ms", uploadFrame}, {"frames", duringCpu.frames},
          {"swap_median_ms", during.median}, {"load_average", loadAverage()}},
         {{"name", "promo_all_in"}, {"median_ms", afterCpu.median}, {"p95_ms", afterCpu.p95}}});
    std::ofstream(out) << doc.dump(2);
  }
  return 0;
}
