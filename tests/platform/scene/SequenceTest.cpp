/*
 * Checks coroutine sequences and delayed calls, which belong to a component and are driven by the
 * world's frames. startSequence runs a sequence up to its first co_await; after that, a later
 * frame resumes it when its wait is over. Waits and delayed calls count scaled game time, while
 * nextFrame counts frames. Destroying the owner's object ends both, but switching it off leaves
 * sequences running. Most tests use one Timed component and 0.02 s frames, so a wait can be read
 * as a number of frames.
 */
#include "SceneFixture.hpp"
#include "platform/core/Log.hpp"

using namespace platform;
using namespace scenetest;
using Calls = std::vector<std::string>;

namespace {
// Counts coroutine frames alive, to show stopped sequences are freed.
struct Alive {
  // Shared by the tests in this file, so those that check for 0 rely on earlier sequences having
  // been freed too.
  static inline int count = 0;
  Alive() { ++count; }
  ~Alive() { --count; }
  Alive(const Alive&) = delete;
};

struct Timed : Component {
  Journal* journal = nullptr;
  int fixedSteps = 0;
  void onFixedUpdate() override { ++fixedSteps; }

  // Takes id by value, since the coroutine needs its own copy after the caller's argument is gone.
  // The second wait starts when the first resumes, so the end comes at twice the given seconds.
  Sequence waits(std::string id, double seconds) {
    // Lives in the coroutine's frame, so its destructor runs both when the sequence finishes and
    // when it is stopped.
    Alive alive;
    journal->add(id, "begin");
    co_await waitSeconds(seconds);
    journal->add(id, "after-wait");
    co_await waitSeconds(seconds);
    journal->add(id, "end");
  }
  // Notes four frame numbers, three in the loop and one after it. The vector belongs to the caller
  // and must outlive the sequence.
  Sequence frameByFrame(std::vector<int64_t>* frames) {
    Alive alive;
    for (int i = 0; i < 3; ++i) {
      frames->push_back(time().frameCount);
      co_await nextFrame();
    }
    frames->push_back(time().frameCount);
  }
  Sequence throws() {
    // Puts the throw in a later frame's resume, outside startSequence.
    co_await nextFrame();
    throw std::runtime_error("bad step");
  }
};

class Sequences : public SceneFixture {
 protected:
  void SetUp() override {
    timed = &object("timed").addComponent<Timed>();
    timed->journal = &journal;
    // Lets the component start, so tests begin with one physics step already counted.
    frames();
  }
  Timed* timed = nullptr;
};
}  // namespace

TEST_F(Sequences, FirstPartRunsInsideStartAndWaitsCountGameTime) {
  timed->startSequence(timed->waits("s", 0.1));
  EXPECT_EQ(journal.events, (Calls{"s.begin"}));
  frames(4);  // 0.08 s
  EXPECT_EQ(journal.events, (Calls{"s.begin"}));
  frames(1);  // 0.10 s
  EXPECT_EQ(journal.events, (Calls{"s.begin", "s.after-wait"}));
  frames(5);
  EXPECT_EQ(journal.events, (Calls{"s.begin", "s.after-wait", "s.end"}));
  EXPECT_EQ(world.sequences().runningCount(), 0u);
  EXPECT_EQ(Alive::count, 0);
}

TEST_F(Sequences, NextFrameResumesOnEachFollowingFrame) {
  std::vector<int64_t> seen;
  int64_t start = world.time().frameCount;
  timed->startSequence(timed->frameByFrame(&seen));
  // Two frames more than needed, to show that nothing is added after the fourth entry.
  frames(5);
  EXPECT_EQ(seen, (std::vector<int64_t>{start, start + 1, start + 2, start + 3}));
}

TEST_F(Sequences, SeveralRunAtOnceAndInterleave) {
  timed->startSequence(timed->waits("slow", 0.1));
  timed->startSequence(timed->waits("fast", 0.04));
  EXPECT_EQ(world.sequences().runningCount(), 2u);
  frames(2);
  frames(2);
  frames(1);
  // Frame 2 (0.04 s) wakes fast, frame 4 (0.08 s) ends it, and frame 5 (0.10 s) wakes slow for the
  // first time.
  EXPECT_EQ(journal.events, (Calls{"slow.begin", "fast.begin", "fast.after-wait", "fast.end", "slow.after-wait"}));
}

TEST_F(Sequences, StopWhenTheOwnersObjectIsDestroyedAndAreFreed) {
  timed->startSequence(timed->waits("s", 0.04));
  std::vector<int64_t> seen;
  timed->startSequence(timed->frameByFrame(&seen));
  EXPECT_EQ(Alive::count, 2);
  // No frame has run since the two starts, so each has done its first part alone: one journal
  // entry and one frame number.
  scene().destroy(timed->gameObject());
  frames(10);
  EXPECT_EQ(journal.events, (Calls{"s.begin"}));
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(world.sequences().runningCount(), 0u);
  EXPECT_EQ(Alive::count, 0);
}

TEST_F(Sequences, DisablingTheOwnerDoesNotStopThem) {
  timed->startSequence(timed->waits("s", 0.02));
  timed->gameObject().setActive(false);
  frames(3);
  EXPECT_EQ(journal.events, (Calls{"s.begin", "s.after-wait", "s.end"}));
}

TEST_F(Sequences, TimeScaleZeroFreezesWaitsDelayedCallsAndPhysicsButNotFrames) {
  int calls = 0;
  timed->startSequence(timed->waits("s", 0.02));
  timed->invokeAfter(0.02, [&] { ++calls; });
  std::vector<int64_t> seen;
  timed->startSequence(timed->frameByFrame(&seen));
  // Taken as a baseline because the frame in SetUp has already made a step.
  int steps = timed->fixedSteps;
  world.time().timeScale = 0;
  frames(20);
  EXPECT_EQ(journal.events, (Calls{"s.begin"}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(timed->fixedSteps, steps);
  // nextFrame does not depend on game time, so this sequence finishes while the others stand
  // still.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
  world.time().timeScale = 1;
  frames(1);
  EXPECT_EQ(journal.events, (Calls{"s.begin", "s.after-wait"}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timed->fixedSteps, steps + 1);
}

TEST_F(Sequences, InvokeAfterCallsOnceAndNotAfterItsOwnerIsDestroyed) {
  int calls = 0;
  timed->invokeAfter(0.05, [&] { ++calls; });
  frames(2);
  EXPECT_EQ(calls, 0);
  // The third frame brings 0.06 s, the first total past 0.05; two frames gave 0.04.
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(10);
  EXPECT_EQ(calls, 1);

  int cancelled = 0;
  timed->invokeAfter(0.02, [&] { ++cancelled; });
  scene().destroy(timed->gameObject());
  frames(3);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(Sequences, ADelayedCallThatDestroysAnotherCallsOwnerCancelsIt) {
  auto& other = object("other").addComponent<Timed>();
  frames();
  int otherCalls = 0;
  // Both calls fall due in the same frame. This one was added first and removes the other's owner,
  // so the second must be dropped although its time has come.
  timed->invokeAfter(0.02, [&] { scene().destroy(other.gameObject()); });
  other.invokeAfter(0.02, [&] { ++otherCalls; });
  frames(2);
  EXPECT_EQ(otherCalls, 0);
}

TEST_F(Sequences, AThrowEndsOnlyThatSequenceWithALogLine) {
  log::memory().clear();
  timed->startSequence(timed->throws());
  // Started after the failing sequence and resumed in the same frame, so it shows that the throw
  // does not stop the others.
  timed->startSequence(timed->waits("s", 0.02));
  frames(3);
  EXPECT_TRUE(log::memory().contains("bad step"));
  EXPECT_EQ(journal.events, (Calls{"s.begin", "s.after-wait", "s.end"}));
}

namespace {
// Starts a wait and a delayed call of the same length in its first physics step, and notes the
// game time of that step and of both endings.
struct StepStarter : Component {
  double wait = 0.15;
  // -1 means not reached yet; the test's loop runs until callEnded leaves it.
  double stepTime = -1, waitEnded = -1, callEnded = -1;
  bool started = false;
  Sequence waitOnce() {
    co_await waitSeconds(wait);
    waitEnded = time().time;
  }
  void onFixedUpdate() override {
    if (started) return;
    started = true;
    stepTime = time().time;
    // Inside a physics step the game time is the step's own time, not the frame's, and both waits
    // count from there.
    EXPECT_DOUBLE_EQ(time().time, time().fixedTime);
    startSequence(waitOnce());
    invokeAfter(wait, [this] { callEnded = time().time; });
  }
};
}  // namespace

TEST(SequencesFromAStep, CountFromTheStepsGameTimeAtAnyFrameLength) {
  // Covers frames shorter than a physics step (1/60) and frames that hold many (0.3).
  for (float frame : {1 / 20.0f, 1 / 25.0f, 1 / 50.0f, 1 / 60.0f, 0.3f}) {
    SCOPED_TRACE(frame);
    World world;
    world.frame(frame * 0.7f);  // the first step falls inside a later frame
    auto& s = world.scene().createObject("s").addComponent<StepStarter>();
    // Even 60 of the shortest frames make 1 s, well past the 0.15 s wait.
    for (int i = 0; i < 60 && s.callEnded < 0; ++i) world.frame(frame);
    ASSERT_GE(s.stepTime, 0);
    // Rules out a step at time zero, which would not test counting from a later moment.
    EXPECT_GT(s.stepTime, world.time().fixedDeltaTime * 0.5);
    for (double ended : {s.waitEnded, s.callEnded}) {
      EXPECT_GE(ended + 1e-6, s.stepTime + s.wait);
      // Sequences resume once a frame, so no later than the frame after the wait's end.
      EXPECT_LE(ended, s.stepTime + s.wait + frame + 1e-6);
    }
  }
}
