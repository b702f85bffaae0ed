// Crashes on the test track: the scripted ride into the wall, read back from its telemetry,
// and the rides over ramps, jump and slalom that must never throw the rider off.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "camera_audio/MotoCamera.hpp"
#include "content/CrashWall.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "rider/MotoStatus.hpp"
#include "rider/RiderGear.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::findRideScenario;
using testing_support::TestWorld;

TarvoScripts::MotoStatus* statusOf(TarvoScripts::MotoController* m) {
  return m ? m->gameObject().getComponent<TarvoScripts::MotoStatus>() : nullptr;
}

// The track's ragdoll when it has one; a bare stand-in otherwise, so that crashes are detected.
void ensureRagdoll(TestWorld& w, TarvoScripts::MotoStatus& status) {
  if (status.ragdollTemplate) return;
  platform::GameObject& stand = w.scene().createObject("Ragdoll");
  w.scene().createObject("mixamorig:Hips", &stand);
  stand.setActive(false);
  status.ragdollTemplate = &stand;
}

struct Row {
  double t;
  float speed;
  bool onBike, dislodged;
};

std::vector<Row> readTelemetry(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cols(line);
    for (std::string c; std::getline(cols, c, ',');) cells.push_back(c);
    if (cells.size() < 22) continue;
    rows.push_back({std::stod(cells[0]), std::stof(cells[7]), cells[20] == "1", cells[21] == "1"});
  }
  return rows;
}

TEST(CrashRide, IntoTheWallAtEightMetresASecondThrowsTheRiderOffForThreePointEightSeconds) {
  TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  auto* status = statusOf(m);
  ASSERT_NE(status, nullptr);
  ensureRagdoll(w, *status);
  platform::log::memory().clear();
  const auto* scenario = findRideScenario("wall");
  ASSERT_NE(scenario, nullptr);
  // Named for this process: test runs of other checkouts share the temporary folder.
  const std::string csv = ::testing::TempDir() + "crash_ride_" + std::to_string(::getpid()) + ".csv";
  w.ride(*scenario, csv);
  w.stepSeconds(static_cast<float>(scenario->seconds));
  w.scene().clear();  // closes the telemetry file

  const std::vector<Row> rows = readTelemetry(csv);
  ASSERT_GT(rows.size(), 500u);
  double rose = -1, fell = -1;
  float impactSpeed = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].onBike);
    if (rows[i].dislodged && !rows[i - 1].dislodged && rose < 0) rose = rows[i].t, impactSpeed = rows[i - 2].speed;
    if (!rows[i].dislodged && rows[i - 1].dislodged && fell < 0) fell = rows[i].t;
  }
  ASSERT_GT(rose, 0) << "the wall throws the rider off";
  EXPECT_GT(impactSpeed, 7.0f);
  EXPECT_LT(impactSpeed, 9.5f);
  ASSERT_GT(fell, rose);
  // The flag rises with the contact's step and falls 3.8 s after the frame that saw it.
  EXPECT_NEAR(fell - rose, 3.8, 0.05);
  for (const Row& r : rows) {
    if (r.t > fell + 0.1) {
      EXPECT_FALSE(r.dislodged) << "one crash only, at " << r.t;
    }
  }
  EXPECT_EQ(platform::log::memory().count("resetar o jogo e chamar um anuncio"), 1);
}

TEST(CrashRide, TheChaseCameraFollowsTheRagdollAndComesBackToTheBike) {
  TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack();
  auto* status = statusOf(m);
  ASSERT_NE(status, nullptr);
  ensureRagdoll(w, *status);
  auto* chase = w.scene().findObjectOfType<TarvoScripts::MotoCamera>();
  ASSERT_NE(chase, nullptr);
  w.ride(*findRideScenario("wall"));
  bool followedHips = false;
  for (int i = 0; i < 200 && !followedHips; ++i) {
    w.step();
    followedHips = chase->target && chase->target->name == "mixamorig:Hips";
  }
  EXPECT_TRUE(followedHips);
  // No limb falls through the ground. The feet may sink a few centimetres into it: the
  // joints' projection (5 degrees) puts a foot back on its shin ahead of the ground contact.
  float lowest = 1e9f, settled = 1e9f;
  for (int i = 0; i < 150; ++i) {
    w.step();
    if (platform::GameObject* ragdoll = status->instantiatedRagdoll.get())
      for (auto* body : ragdoll->getComponentsInChildren<platform::RigidBody>()) {
        lowest = std::min(lowest, body->worldCenterOfMass().y);
        if (i >= 100) settled = std::min(settled, body->worldCenterOfMass().y);
      }
  }
  EXPECT_GT(lowest, -0.1f);
  EXPECT_GT(settled, -0.06f);
  EXPECT_LT(settled, 0.5f) << "it has come down";
  w.stepSeconds(1.0f);
  EXPECT_FALSE(status->dislodged);
  EXPECT_EQ(chase->target.get(), &m->gameObject());
  EXPECT_FALSE(status->instantiatedRagdoll);
}

// The helmet and backpack go with the rider thrown off: on the ragdoll's head and upper back
// while he lies there, and back on the seated rider's once he is on the bike again.
TEST(CrashRide, TheHelmetAndBackpackGoWithTheRagdollAndComeBack) {
  TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack("");
  auto* status = statusOf(m);
  ASSERT_TRUE(status && status->ragdollTemplate);
  auto* gear = m->gameObject().getComponent<TarvoScripts::RiderGear>();
  ASSERT_NE(gear, nullptr);
  ASSERT_EQ(gear->pieces.size(), 2u);
  struct Worn {
    platform::GameObject *piece, *riderBone;
    platform::Vec3 offset;  // m from its bone, in the world
    platform::Vec3 local;   // m, in its bone's frame
  };
  std::vector<Worn> worn;
  for (auto& p : gear->pieces) {
    ASSERT_TRUE(p.gear && p.bone);
    worn.push_back({p.gear.get(), p.bone.get(), p.gear->transform().position() - p.bone->transform().position(),
                    p.gear->transform().localPosition()});
  }
  w.ride(*findRideScenario("wall"));
  for (int i = 0; i < 600 && !status->instantiatedRagdoll; ++i) w.step();
  ASSERT_TRUE(status->instantiatedRagdoll) << "thrown off";
  w.stepSeconds(1.5f);  // lying on the ground, away from the bike
  platform::GameObject* ragdoll = status->instantiatedRagdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  for (const Worn& x : worn) {
    SCOPED_TRACE(x.riderBone->name);
    platform::Transform* onRagdoll = nullptr;
    for (platform::Transform* t = x.piece->transform().parent(); t && !onRagdoll; t = t->parent())
      if (&t->gameObject() == ragdoll) onRagdoll = x.piece->transform().parent();
    ASSERT_NE(onRagdoll, nullptr) << "on the ragdoll";
    EXPECT_EQ(onRagdoll->gameObject().name, x.riderBone->name);
    EXPECT_TRUE(x.piece->activeInHierarchy());
    // It sits on the ragdoll's bone as it sat on the rider's (the ragdoll is a little larger).
    EXPECT_LT((x.piece->transform().position() - onRagdoll->position()).length(), x.offset.length() * 1.3f + 0.02f);
    EXPECT_GT((x.piece->transform().position() - x.riderBone->transform().position()).length(), 0.5f)
        << "not left where the rider sat";
  }
  for (int i = 0; i < 600 && status->dislodged; ++i) w.step();
  ASSERT_FALSE(status->dislodged);
  w.stepSeconds(0.5f);
  for (const Worn& x : worn) {
    SCOPED_TRACE(x.riderBone->name);
    EXPECT_EQ(x.piece->transform().parent(), &x.riderBone->transform()) << "back on the rider";
    EXPECT_TRUE(x.piece->activeInHierarchy());
    EXPECT_LT((x.piece->transform().localPosition() - x.local).length(), 1e-4f);
  }
}

// While the rider lies on the ground the simulation is off; the speed readout follows the
// chassis as it slides and stops, instead of keeping the speed of the hit.
TEST(CrashRide, TheSpeedReadoutFollowsTheBikeWhileTheRiderIsOff) {
  TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack("");
  auto* status = statusOf(m);
  ASSERT_TRUE(status && status->ragdollTemplate && m->textVelocityBike);
  const platform::Text& readout = *m->textVelocityBike.get();
  w.ride(*findRideScenario("wall"));
  for (int i = 0; i < 600 && !status->dislodged; ++i) w.step();
  ASSERT_TRUE(status->dislodged) << "thrown off";
  // What the last step of the simulation showed, the bike still moving.
  const std::string atTheHit = readout.text;
  EXPECT_NE(atTheHit, "N");
  w.step(2);
  ASSERT_FALSE(m->enabled());
  bool followed = false;
  for (int i = 0; i < 150 && status->dislodged; ++i) {
    w.step();
    const float speed = m->rb->velocity().length();
    if (speed < 1.0f) {
      EXPECT_EQ(readout.text, "N") << "at " << speed << " m/s";
    } else {
      const int shown = std::stoi(readout.text);
      EXPECT_NEAR(shown, speed, 1.5f);
    }
    followed |= readout.text != atTheHit;
  }
  EXPECT_TRUE(followed) << "the readout kept " << atTheHit;
}

// Off the bike (SAIR at rest) the rider walking about wears the helmet and backpack on his own
// head and back; back on the bike, the seated rider wears them again.
TEST(CrashRide, TheRiderOffTheBikeWearsHisHelmetAndBackpack) {
  TestWorld w;
  TarvoScripts::MotoController* m = w.makeTrack("");
  auto* status = statusOf(m);
  auto* gear = m->gameObject().getComponent<TarvoScripts::RiderGear>();
  ASSERT_TRUE(status && gear && gear->walker);
  ASSERT_EQ(gear->pieces.size(), 2u);
  platform::GameObject* walker = gear->walker.get();
  platform::Transform* leave = w.scene().find("HUD Pilotagem")->transform().find("Sair da moto/Sair");
  ASSERT_NE(leave, nullptr);
  w.stepSeconds(1.0f);  // settled at rest: the leave button shows
  ASSERT_TRUE(leave->gameObject().activeInHierarchy());
  leave->gameObject().getComponent<platform::Button>()->press();
  w.stepSeconds(1.0f);
  ASSERT_FALSE(status->onBike);
  ASSERT_TRUE(walker->activeInHierarchy());
  for (auto& p : gear->pieces) {
    SCOPED_TRACE(p.bone->name);
    platform::Transform* parent = p.gear->transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject().name, p.bone->name);
    bool onWalker = false;
    for (platform::Transform* t = parent; t && !onWalker; t = t->parent()) onWalker = &t->gameObject() == walker;
    EXPECT_TRUE(onWalker) << "on the walking rider";
    EXPECT_TRUE(p.gear->activeInHierarchy());
    EXPECT_LT((p.gear->transform().position() - parent->position()).length(), 0.3f);
  }
  w.stepSeconds(1.0f);  // the mount toggle waits 1.5 s between changes
  leave->gameObject().getComponent<platform::Button>()->press();
  w.stepSeconds(1.0f);
  ASSERT_TRUE(status->onBike);
  EXPECT_FALSE(walker->activeInHierarchy());
  for (auto& p : gear->pieces) {
    SCOPED_TRACE(p.bone->name);
    EXPECT_EQ(p.gear->transform().parent(), &p.bone->transform()) << "back on the seated rider";
    EXPECT_TRUE(p.gear->activeInHierarchy());
  }
}

TEST(CrashRide, RidingTheTracksRampsJumpAndSlalomThrowsNobodyOff) {
  for (const char* name : {"ramp", "jump", "slalom", "wheelie", "turn", "brake", "tour"}) {
    SCOPED_TRACE(name);
    TestWorld w;
    TarvoScripts::MotoController* m = w.makeTrack();
    auto* status = statusOf(m);
    ASSERT_NE(status, nullptr);
    ensureRagdoll(w, *status);
    const auto* scenario = findRideScenario(name);
    w.ride(*scenario);
    const int steps = static_cast<int>(scenario->seconds / w.dt());
    for (int i = 0; i < steps && !status->dislodged; ++i) w.step();
    EXPECT_FALSE(status->dislodged) << "at " << w.world().time().time;
  }
}

}  // namespace
