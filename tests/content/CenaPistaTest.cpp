// The motocross track: its shape, the lap clock, the best lap in the store and its ghost.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ads/AdManager.hpp"
#include "ads/RewardedReturnAdMob.hpp"
#include "content/CenaCity.hpp"
#include "controls/ADSMD.hpp"
#include "rider/MotoStatus.hpp"
#include "content/CenaPista.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "sim/MotoTelemetry.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/store/Store.hpp"
#include "shell/PersistentState.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"
#include "support/TrackPilot.hpp"
#include "track/GhostBike.hpp"
#include "track/GhostLap.hpp"
#include "track/LapTimer.hpp"

namespace {

using platform::Vec3;
namespace fs = std::filesystem;

// Deletes the folder and everything in it before creating it again, so a best lap or ghost left by
// an earlier run cannot reach this one. Two tests passing the same name would wipe each other's
// files, so each test passes its own.
fs::path freshDir(const std::string& name) {
  fs::path d = fs::path(::testing::TempDir()) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(CenaPista, TheTrackClosesOnItselfAndIsLongEnough) {
  const auto path = content::pistaPath();
  EXPECT_GE(path->length(), 800.0f);
  EXPECT_LT(path->closureGap(), 0.05f) << "the last turn ends where the start straight begins";
  // Jumps of three sizes, whoops and banked turns.
  using namespace content::pistamx;
  // Samples the centre line every 0.25 m from `from` up to but not including `to`, and keeps the
  // highest point. It starts from 0, so ground below zero reads as 0. A 15 m window gives 60
  // samples.
  auto top = [&](float from, float to) {
    float h = 0;
    for (float s = from; s < to; s += 0.25f) h = std::max(h, content::pistaHeight(*path, s, 0));
    return h;
  };
  // The windows differ in length (15, 28 and 33 m) and start at the track's own constants. A
  // window that ended before the crest would understate that jump and could upset the ordering
  // below.
  const float small = top(kSmallJump, kSmallJump + 15), medium = top(kDouble, kDouble + 28),
              large = top(kLargeJump, kLargeJump + 33);
  EXPECT_LT(small, medium);
  EXPECT_LT(medium, large);
  EXPECT_GT(small, 0.5f);
  // pi * 30 * 0.25 is 45 degrees of arc at a radius of 30 m, about 23.6 m, so the sample is taken
  // near 263.6 m. These are plain numbers, not track constants: moving or reshaping the first turn
  // means changing them here too.
  const float apex = 240 + 3.14159265f * 30 * 0.25f;  // the middle of the first turn (a right-hander)
  // A negative sideways offset is the outer edge of this right-hander and a positive one the inner
  // edge. The outer edge must stand more than 1 m higher.
  EXPECT_GT(content::pistaHeight(*path, apex, -kHalfWidth), content::pistaHeight(*path, apex, kHalfWidth) + 1.0f)
      << "the berm rises on the outside";
}

// The track is drawn in pieces but ridden as one collider: the pieces together must hold
// exactly the collider's triangles, none lost at a seam, none twice.
TEST(CenaPista, TheDrawnPiecesOfTheTrackAreTheTrackTheBikeRidesOn) {
  testing_support::TestWorld w;
  content::buildCenaPista(w.scene());
  platform::GameObject* track = w.scene().find("CenaPISTA/Pista");
  ASSERT_NE(track, nullptr);
  auto* collider = track->getComponent<platform::MeshCollider>();
  ASSERT_NE(collider, nullptr);
  // Nine coordinates in corner order, compared exactly. The same triangle listed from another
  // corner, or with a vertex off by one rounding, counts as a different triangle.
  auto key = [](const Vec3& a, const Vec3& b, const Vec3& c) {
    return std::array<float, 9>{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
  };
  // Multisets, because a plain set would fold a triangle drawn twice into one and hide the fault.
  std::multiset<std::array<float, 9>> solid, drawn;
  const auto& v = collider->vertices();
  const auto& ix = collider->indices();
  for (size_t t = 0; t + 2 < ix.size(); t += 3) solid.insert(key(v[ix[t]], v[ix[t + 1]], v[ix[t + 2]]));
  int pieces = 0;
  for (auto* r : w.scene().findObjectsOfType<platform::MeshRenderer>(true)) {
    // Only renderers directly below the track object are pieces of it. Their vertices are compared
    // without applying any transform, so the pieces must be built in the collider's own
    // coordinates.
    if (r->transform().parent() != &track->transform()) continue;
    ++pieces;
    const platform::Mesh& m = *r->mesh;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
      drawn.insert(key(m.positions[m.indices[t]], m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]]));
  }
  EXPECT_GT(pieces, 10) << "pieces small enough to be left out of view";
  // The counts are compared first because they say how many triangles are missing or extra; the
  // comparison after it only says yes or no.
  EXPECT_EQ(drawn.size(), solid.size());
  EXPECT_TRUE(drawn == solid);
}

// A chassis carried along the path at `speed` m/s, one physics step at a time.
struct Carried {
  // Members are destroyed in reverse order, so the store goes before the world that was given it.
  // That is why the destructor withdraws the store first.
  testing_support::TestWorld w;
  std::unique_ptr<platform::Store> store;
  platform::GameObject* bike = nullptr;
  LapTimer* timer = nullptr;
  GhostBike* ghost = nullptr;
  // Distance along the path, never wrapped: after a full lap it is larger than the path's length,
  // and `at` is handed it as it is.
  float s = content::pistamx::kSpawn;

  // The store is provided before the timer exists, and the timer's fields and the bike's position
  // are set before the first step, so no step sees a half-prepared lap clock. Store and ghost file
  // share `dir`, which lets a second Carried on the same folder pick up both.
  explicit Carried(const fs::path& dir) {
    store = platform::Store::openInDir(dir);
    w.world().provide(store.get());
    bike = &w.scene().createObject("Moto");
    platform::GameObject& g = w.scene().createObject("Fantasma");
    ghost = &g.addComponent<GhostBike>();
    ghost->chassis = &w.scene().createObject("Chassi fantasma", &g);
    platform::GameObject& t = w.scene().createObject("Cronômetro");
    timer = &t.addComponent<LapTimer>();
    timer->path = content::pistaPath();
    timer->startLine = content::pistamx::kStartLine;
    timer->chassis = bike;
    timer->ghost = ghost;
    timer->ghostFile = dir / "fantasma";
    place();
  }
  ~Carried() { w.world().withdraw(store.get()); }
  void place() { bike->transform().setPosition(content::pistaPath()->at(s).position); }
  // Moves the bike first and steps the world after, so each step sees the new position. With a
  // step of 0.02 s, 20 m/s is 0.4 m a step and 20 m takes about 50 steps. The last step may
  // overshoot by less than one step's length, and `s` carries on from there in the next call.
  void ride(float metres, float speed) {
    const float step = speed * w.dt();
    for (float d = 0; d < metres; d += step) {
      s += step;
      place();
      w.step();
    }
  }
};

TEST(LapTimer, ALapCountsOnceRoundAndTheBestIsStoredWithItsGhost) {
  const fs::path dir = freshDir("lap_best");
  const float L = content::pistaPath()->length();
  {
    // The inner scope ends this Carried, and with it its store, before the second one opens the
    // same folder.
    Carried c(dir);
    c.w.step();
    EXPECT_FALSE(c.timer->timing()) << "waiting behind the line";
    c.ride(20, 20);
    ASSERT_TRUE(c.timer->timing());
    c.ride(L, 20);
    ASSERT_EQ(c.timer->lapsDone(), 1);
    // At a steady 20 m/s a lap of 800 m would take 40 s. The margin of 0.1 s is five physics
    // steps, room for the line being crossed between two steps.
    EXPECT_NEAR(c.timer->lastLap(), L / 20, 0.1f);
    EXPECT_NEAR(PersistentState(c.store.get()).read(keys::MelhorVolta), L / 20, 0.1f);
    ASSERT_TRUE(fs::exists(dir / "fantasma"));
    // A slower lap leaves the best alone and rides behind the ghost.
    c.ride(L * 0.5f, 16);
    EXPECT_TRUE(c.ghost->visible());
    // A positive gap is time lost to the best lap. Half of an 800 m lap takes 25 s at 16 m/s
    // against 20 s at 20 m/s, so the gap would be about 5 s.
    EXPECT_GT(c.timer->gap(), 1.0f) << "behind the best lap";
    c.ride(L * 0.5f, 16);
    ASSERT_EQ(c.timer->lapsDone(), 2);
    EXPECT_NEAR(c.timer->bestLap(), L / 20, 0.1f);
  }
  // The next visit reads the best lap back and races its ghost from the first lap.
  Carried again(dir);
  again.w.step();
  EXPECT_NEAR(again.timer->bestLap(), L / 20, 0.1f);
  ASSERT_TRUE(again.ghost->hasLap());
  again.ride(L * 0.3f, 25);
  // A negative gap is time gained. Over 0.3 of an 800 m lap, 25 m/s takes 9.6 s against the
  // ghost's 12 s, about -2.4 s.
  EXPECT_LT(again.timer->gap(), -0.5f) << "ahead of a slower ghost";
}

TEST(LapTimer, CuttingBackOverTheLineIsNoLap) {
  Carried c(freshDir("lap_cut"));
  c.ride(20, 20);
  ASSERT_TRUE(c.timer->timing());
  // Back over the line and forward again: no lap, the clock restarts.
  c.s -= 30;
  c.place();
  // Three steps at the place behind the line let the timer notice the move back before the bike
  // sets off again.
  c.w.step(3);
  c.ride(40, 20);
  EXPECT_EQ(c.timer->lapsDone(), 0);
  // The 40 m take about 2 s, part of it spent before the line, so a clock restarted at the
  // crossing stays under 2 s. A clock still running from the first crossing would be past it.
  EXPECT_LT(c.timer->currentLapTime(), 2.0f);
  // 0 is what the key reads when no best lap has been written.
  EXPECT_EQ(PersistentState(c.store.get()).read(keys::MelhorVolta), 0.0f);
}

TEST(GhostLap, KeepsPosesCompactlyAndRefusesDamagedFiles) {
  const fs::path dir = freshDir("ghost_file");
  GhostLap lap;
  lap.lapSeconds = 61.5f;
  for (int i = 0; i < 500; ++i) {
    GhostLap::Frame f;
    for (int b = 0; b < GhostLap::kBodies; ++b)
      f[static_cast<size_t>(b)] = {Vec3{100.0f + i * 0.37f, 0.3f + b, -50.0f - i * 0.21f},
                                   platform::Quat::euler(static_cast<float>(i), 30.0f * b, 5.0f)};
    lap.frames.push_back(f);
  }
  ASSERT_TRUE(lap.save(dir / "a"));
  // The limit is 24,000 bytes, or 48 for each of the 500 frames.
  EXPECT_LT(fs::file_size(dir / "a"), 500u * 3 * 16) << "bytes: compact";
  auto back = GhostLap::load(dir / "a");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->frames.size(), 500u);
  EXPECT_FLOAT_EQ(back->lapSeconds, 61.5f);
  // Every 37th frame is checked, 14 in all from 0 to 481, which spreads the samples over the whole
  // lap.
  for (size_t i = 0; i < 500; i += 37)
    for (int b = 0; b < GhostLap::kBodies; ++b) {
      const auto& p = back->frames[i][static_cast<size_t>(b)];
      const auto& q = lap.frames[i][static_cast<size_t>(b)];
      EXPECT_LT(Vec3::distance(p.position, q.position), 0.01f);
      // A quaternion and its negative are the same rotation, hence the absolute value. A dot of
      // 0.9999 allows a turn of about 1.6 degrees between the two.
      EXPECT_GT(std::fabs(platform::Quat::dot(p.rotation, q.rotation)), 0.9999f);
    }

  std::ifstream in(dir / "a", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string data;
  };
  std::string badCount = bytes;
  // Read as a little-endian 32-bit integer these bytes are 2,147,483,647, far more frames than the
  // file holds. The offsets here and in the zero-step case follow the saved layout, so a change to
  // the header must move them.
  badCount[28] = '\xff', badCount[29] = '\xff', badCount[30] = '\xff', badCount[31] = '\x7f';
  std::string badStep = bytes;
  badStep[8] = badStep[9] = badStep[10] = badStep[11] = '\0';
  for (const Case& c : {Case{"empty", ""}, Case{"foreign", "PNG\x0d\x0a not a lap at all, just text of some length"},
                        Case{"truncated", bytes.substr(0, bytes.size() - 5)}, Case{"huge count", badCount},
                        Case{"zero step", badStep}}) {
    // The stream is a temporary that closes at the end of the statement, so the load below reads a
    // complete file. Truncating drops what the case before wrote.
    std::ofstream(dir / "bad", std::ios::binary | std::ios::trunc) << c.data;
    EXPECT_FALSE(GhostLap::load(dir / "bad")) << c.what;
  }
  EXPECT_FALSE(GhostLap::load(dir / "missing"));
}

TEST(CenaPista, APilotedLapIsTimedStoredAndLandsEveryJump) {
  const fs::path dir = freshDir("pista_lap");
  testing_support::TestWorld w;
  auto store = platform::Store::openInDir(dir);
  w.world().provide(store.get());
  content::buildCenaPista(w.scene());
  w.step();
  auto* m = w.scene().findObjectOfType<TarvoScripts::MotoController>();
  ASSERT_NE(m, nullptr);
  auto* timer = w.scene().findObjectOfType<LapTimer>();
  ASSERT_NE(timer, nullptr);
  auto& pilot = m->gameObject().addComponent<testing_support::TrackPilot>();
  pilot.path = content::pistaPath();
  pilot.topSpeed = 13.0f;
  float worstRoll = 0;
  float leastOffTrack = 0, worstAt = 0;
  // 5000 steps of 0.02 s are 100 s of riding. The cap makes a pilot that gets stuck fail the lap
  // count below instead of looping for ever.
  for (int i = 0; i < 5000 && timer->lapsDone() == 0; ++i) {
    w.step();
    const Vec3 e = m->transform().eulerAngles();
    // deltaAngle brings the angle to its signed distance from 0: a roll of 350 degrees counts as
    // 10, not 350.
    worstRoll = std::max(worstRoll, std::fabs(platform::deltaAngle(0, e.z)));
    const auto path = content::pistaPath();
    const Vec3 p = m->transform().position();
    const float off = std::fabs(path->offset(p, path->progress(p)));
    // `leastOffTrack` holds the largest sideways distance so far. The place must be noted before
    // the maximum is updated, or the comparison would never be true.
    if (off > leastOffTrack) worstAt = path->progress(p);
    leastOffTrack = std::max(leastOffTrack, off);
    // With PILOT_TRACE set in the environment, every tenth step prints one line, five for each
    // simulated second, to show where a failing lap went wrong.
    if (std::getenv("PILOT_TRACE") && i % 10 == 0)
      std::printf("%.1f s=%.1f off=%.2f v=%.1f y=%.2f pitch=%.0f roll=%.0f tgt=%.1f\n", i * 0.02, path->progress(p), off,
                  m->currentSpeed, p.y, platform::deltaAngle(0, e.x), platform::deltaAngle(0, e.z), pilot.targetSpeed());
  }
  ASSERT_EQ(timer->lapsDone(), 1) << "stopped " << timer->progress() << " m into the lap";
  EXPECT_GT(timer->lastLap(), 30.0f);
  EXPECT_LT(timer->lastLap(), 100.0f);
  EXPECT_FLOAT_EQ(PersistentState(store.get()).read(keys::MelhorVolta), timer->lastLap());
  EXPECT_TRUE(fs::exists(dir / "pista_melhor_volta.fantasma"));
  platform::GameObject* ghost = w.scene().find("Fantasma");
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(ghost->getComponentsInChildren<platform::Collider>(true).empty()) << "the ghost touches nothing";
  EXPECT_LT(worstRoll, 60.0f) << "never down";
  EXPECT_LT(leastOffTrack, content::pistamx::kHalfWidth + 1.5f) << "stayed on the dirt; worst at " << worstAt;
  // The store is declared after the world and so is destroyed first; the world has to give it up
  // before that.
  w.world().withdraw(store.get());
}

// The map scenes, each with its bike and riding HUD.
struct RidingScene {
  // Both riding tests below loop over this table, so a scene added to it is covered by both.
  const char* name;
  void (*build)(platform::Scene&);
};
const RidingScene kRidingScenes[] = {{"CenaPISTA", [](platform::Scene& s) { content::buildCenaPista(s); }},
                                     {"CenaCITY", [](platform::Scene& s) { content::buildCenaCity(s); }}};

TEST(RidingScenes, WriteTelemetryWhenTheCommandLineAsksForIt) {
  for (const RidingScene& c : kRidingScenes) {
    testing_support::TestWorld w;
    platform::LaunchOptions options;
    options.telemetryFile = ::testing::TempDir() + std::string(c.name) + "_telemetry.csv";
    // The options are provided before the scene is built, and withdrawn at the end of each pass
    // because they are a local of the loop body.
    w.world().provide(&options);
    c.build(w.scene());
    w.step(10);
    auto* telemetry = w.scene().findObjectOfType<TarvoScripts::MotoTelemetry>();
    ASSERT_NE(telemetry, nullptr) << c.name;
    // One row for each physics step: ten steps, ten rows.
    EXPECT_EQ(telemetry->rowsWritten(), 10) << c.name;
    w.world().withdraw(&options);
  }
}

// The city and the motocross track show adverts as the test track does: the banner and the
// interstitial asked for at start, the rider status asking for the rewarded advert after a
// crash, and the control-mode panel's buttons for the interstitial and the second offer.
TEST(RidingScenes, HoldTheAdvertManagerTheRiderAndThePanelUse) {
  for (const RidingScene& c : kRidingScenes) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    c.build(w.scene());
    // About 85 steps, enough for the banner to have finished loading when it is checked.
    w.stepSeconds(1.7f);
    auto* ads = w.scene().findObjectOfType<AdManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->bannerView && ads->interstitial && ads->rewardedAd0);
    EXPECT_EQ(ads->bannerView->state().phase, platform::ads::AdState::Phase::Loaded) << "on screen";
    // Anything but Idle shows that the interstitial was asked for; whether it has arrived yet does
    // not matter here.
    EXPECT_NE(ads->interstitial->state().phase, platform::ads::AdState::Phase::Idle);
    auto* status = w.scene().findObjectOfType<TarvoScripts::MotoStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->adManager.get(), ads);
    auto* panel = w.scene().findObjectOfType<ADSMD>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->adManagerSt.get(), ads);
    EXPECT_NE(w.scene().findObjectOfType<RewardedReturnAdMob>(), nullptr);
  }
}

}  // namespace
