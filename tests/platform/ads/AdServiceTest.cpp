/*
 * Checks that answers an advert network posts from its own threads reach the advert's listeners
 * only inside a world frame, on the thread that runs it. The provider below posts a report from a
 * new thread for each load, the service holds it, and the next `world.frame` delivers it before
 * the components' update calls. Tests therefore join the provider's threads first and run a frame
 * second; otherwise the report might not be posted in time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/ads/AdService.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"

namespace {

using namespace platform;
using namespace platform::ads;

// A network that answers from threads of its own, as a real SDK does.
struct ThreadedProvider : AdProvider {
  std::vector<std::thread> threads;
  // Destroying a joinable std::thread ends the program, so threads left over are joined here.
  // `join()` empties the list, which keeps a thread from being joined twice.
  ~ThreadedProvider() override {
    for (auto& t : threads) t.join();
  }
  void load(const std::shared_ptr<AdState>& ad) override {
    AdService::Report r;
    r.ad = ad;
    r.kind = AdService::Report::Kind::Loaded;
    // Copied before the thread starts, so the report keeps the number of the request it answers
    // even if a later load replaces that request.
    r.loadGeneration = ad->loadGeneration;
    threads.emplace_back([svc = service_, r] { svc->post(r); });
  }
  void show(const std::shared_ptr<AdState>&) override {}
  void destroy(const std::shared_ptr<AdState>&) override {}
  void join() {
    for (auto& t : threads) t.join();
    threads.clear();
  }
};

// Notes whether its frame call ran before the advert event of the frame.
struct Probe : Component {
  int updates = 0;
  void onUpdate() override { ++updates; }
};

struct AdServiceTest : ::testing::Test {
  World world;
  ThreadedProvider* provider = nullptr;
  AdServiceTest() {
    auto p = std::make_unique<ThreadedProvider>();
    // The raw pointer is taken before the move, since ownership passes to the service.
    provider = p.get();
    AdService::of(world).setProvider(std::move(p));
  }
};

TEST_F(AdServiceTest, EventsFromOtherThreadsArriveOnTheMainThreadAtTheInputStep) {
  Probe& probe = world.scene().createObject("Probe").addComponent<Probe>();
  world.frame(0.02f);
  InterstitialAd ad(world, "unidade");
  std::thread::id heardOn;
  int updatesWhenHeard = -1;
  ad.events().onAdLoaded.addListener([&] {
    heardOn = std::this_thread::get_id();
    updatesWhenHeard = probe.updates;
  });
  ad.loadAd(AdRequest::defaultRequest());
  provider->join();
  EXPECT_FALSE(ad.isLoaded()) << "nothing happens between frames";
  EXPECT_EQ(updatesWhenHeard, -1);
  const int before = probe.updates;
  world.frame(0.02f);
  EXPECT_EQ(heardOn, std::this_thread::get_id());
  EXPECT_EQ(updatesWhenHeard, before) << "raised before the frame's onUpdate calls";
  EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdServiceTest, AnswersToReplacedRequestsAndDestroyedAdvertsAreDropped) {
  InterstitialAd ad(world, "unidade");
  int loaded = 0;
  ad.events().onAdLoaded.addListener([&] { ++loaded; });
  ad.loadAd(AdRequest::defaultRequest());
  ad.loadAd(AdRequest::nonPersonalised());
  provider->join();
  world.frame(0.02f);
  // Both answers are posted by now; the first carries an older load generation and is dropped.
  EXPECT_EQ(loaded, 1) << "only the newest request's answer counts";
  EXPECT_TRUE(ad.state().request.isNonPersonalised());

  InterstitialAd gone(world, "unidade");
  int heard = 0;
  gone.events().onAdLoaded.addListener([&] { ++heard; });
  gone.loadAd(AdRequest::defaultRequest());
  // The answer may be posted before or after this call, depending on the thread, and must be
  // dropped either way.
  gone.destroy();
  provider->join();
  world.frame(0.02f);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(gone.isLoaded());
}

}  // namespace
