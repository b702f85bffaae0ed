/*
 * Checks the order of the phases within a frame and how the clock feeds them. A subsystem, a
 * recorded component and a coroutine all write to one journal, so a single list shows how their
 * calls interleave. The other tests pass chosen frame lengths and count fixed steps of 0.02 s, or
 * read the scaled and unscaled times.
 */
#include "SceneFixture.hpp"

using namespace platform;
using namespace scenetest;
using Calls = std::vector<std::string>;

namespace {
struct PhaseLog : Subsystem {
  PhaseLog(World&, Journal& j) : journal(&j) {}
  Journal* journal;
  void beginFrame() override { journal->add("sys", "input"); }
  void physicsStep(float) override { journal->add("sys", "physics"); }
  void animate(float) override { journal->add("sys", "animate"); }
  void render() override { journal->add("sys", "render"); }
  void guiBegin() override { journal->add("sys", "guiBegin"); }
  void guiEnd() override { journal->add("sys", "guiEnd"); }
  void endFrame() override { journal->add("sys", "endFrame"); }
};

struct Ticker : Component {
  Journal* journal = nullptr;
  // Logs once per resume; without the suspension in each round the loop would never give control
  // back to the frame.
  Sequence everyFrame() {
    for (;;) {
      journal->add("seq", "tick");
      co_await nextFrame();
    }
  }
};

class FrameOrder : public SceneFixture {};
}  // namespace

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
  world.ensure<PhaseLog>(journal);
  recorded("a");
  auto& t = object("t").addComponent<Ticker>();
  t.journal = &journal;
  // Gets the create, enable and start calls out of the way before the journal is cleared.
  frames();
  t.startSequence(t.everyFrame());
  journal.clear();
  frames(1, 0.04f);  // two physics steps
  // Each fixed update comes right before its own physics step, and the sequence resumes after the
  // updates but before animation.
  EXPECT_EQ(journal.events, (Calls{"sys.input", "a.fixed", "sys.physics", "a.fixed", "sys.physics", "a.update",
                                   "seq.tick", "sys.animate", "a.late", "sys.render", "sys.guiBegin", "a.gui",
                                   "sys.guiEnd", "sys.endFrame"}));
}

TEST_F(FrameOrder, PhysicsStepsFollowAccumulatedGameTime) {
  auto& g = recorded("a");
  (void)g;
  // A frame of no length starts the component and leaves nothing in the accumulator.
  frames(1, 0.0f);
  journal.clear();
  frames(1, 0.05f);  // 2.5 steps: two now, the half kept
  EXPECT_EQ(journal.count("a.fixed"), 2);
  frames(1, 0.05f);  // 0.01 + 0.05 = 3 steps
  EXPECT_EQ(journal.count("a.fixed"), 5);
  // The two frames before made exactly five steps (0.10 / 0.02), so 0.01 s is only half a step and
  // adds none.
  frames(1, 0.01f);
  EXPECT_EQ(journal.count("a.fixed"), 5);
  // A long stall advances at most maximumDeltaTime.
  journal.clear();
  frames(1, 10.0f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, world.time().maximumDeltaTime);
  // 0.01 s left over plus 0.3333 s: 17 steps.
  EXPECT_EQ(journal.count("a.fixed"), 17);
}

TEST_F(FrameOrder, ClockAdvancesScaledAndUnscaledTime) {
  world.time().timeScale = 0.5f;
  frames(4, 0.1f);
  // Four frames of 0.1 s at half speed: 0.2 s of game time against 0.4 s unscaled.
  EXPECT_NEAR(world.time().time, 0.2, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 0.4, 1e-6);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(world.time().frameCount, 4);
  frames(1, -1.0f);  // a clock going backwards counts as no time
  EXPECT_NEAR(world.time().time, 0.2, 1e-6);
}
