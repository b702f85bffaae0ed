/*
 * Checks how one scene replaces another: by a queued load, an immediate one, an asynchronous one,
 * or one prepared ahead on a worker thread. SetUp registers three scenes and starts in scene 0;
 * each build callback puts a root named after its scene into it, so has() tells which scene is
 * live. Requests made during a frame take effect at its end, so the tests run a frame between
 * asking and looking. Objects of the old scene are destroyed unless they were marked to be kept.
 */
#include "SceneFixture.hpp"
#include "platform/core/Log.hpp"

#include <atomic>
#include <chrono>
#include <thread>

using namespace platform;
using namespace scenetest;

namespace {
// Loads a scene from its own onUpdate, the way menu buttons do.
struct Loader : Component {
  int index = -1;
  bool now = false;
  // Asks once, then sets index back to -1, which means nothing to do. That write comes after the
  // load call, so the component must still exist then; it does because even loadNow waits for the
  // end of a running frame.
  void onUpdate() override {
    if (index < 0) return;
    if (now)
      world().scenes().loadNow(index);
    else
      world().scenes().load(index);
    index = -1;
  }
};

struct Waiter : Component {
  bool finished = false;
  Sequence run() {
    co_await waitSeconds(1.0);
    finished = true;
  }
};

class SceneLoading : public SceneFixture {
 protected:
  void SetUp() override {
    // Build list: 0 "Loading", 1 "Menu", 2 "CenaCITY"; each scene holds one recorded root.
    for (const char* name : {"Loading", "Menu", "CenaCITY"})
      world.scenes().add(name, [this, name](Scene& s) {
        // Runs at load time, after the loop is over. The captured name points to a string literal,
        // so it is still valid then.
        s.createObject(std::string(name) + "-root").addComponent<Recorder>(journal, name);
      });
    // No frame is running here, so the scene is in place on return; the frame that follows starts
    // its root.
    ASSERT_TRUE(world.scenes().loadNow(0));
    frames();
  }
  bool has(const char* name) { return scene().find(name) != nullptr; }
};
}  // namespace

TEST_F(SceneLoading, LoadByIndexOrNameHappensAtTheEndOfTheFrame) {
  auto& loader = scene().find("Loading-root")->addComponent<Loader>();
  loader.index = 1;
  frames();
  EXPECT_EQ(world.scenes().activeIndex(), 1);
  EXPECT_EQ(world.scenes().activeName(), "Menu");
  EXPECT_TRUE(has("Menu-root"));
  EXPECT_FALSE(has("Loading-root"));
  // The old scene finished its frame before it went.
  auto calls = journal.of("Loading");
  // Guards the index size() - 3 below. With gui third from the end and destroy last, just one call
  // lies between them.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 3], "gui");
  EXPECT_EQ(calls.back(), "destroy");

  // True means the request was accepted; the old root stays until the next frame ends.
  EXPECT_TRUE(world.scenes().load("CenaCITY"));
  EXPECT_TRUE(has("Menu-root"));
  frames();
  EXPECT_TRUE(has("CenaCITY-root"));
  EXPECT_FALSE(has("Menu-root"));
  EXPECT_EQ(world.scenes().indexOf("CenaCITY"), 2);
}

TEST_F(SceneLoading, UnknownScenesAreRefusedWithALogLine) {
  log::memory().clear();
  EXPECT_FALSE(world.scenes().load(7));
  EXPECT_FALSE(world.scenes().load(-1));
  EXPECT_FALSE(world.scenes().load("CenaPISTA"));
  EXPECT_FALSE(world.scenes().loadNow(3));
  // An unknown name still yields an operation to look at, but it does not finish.
  auto op = world.scenes().loadAsync("Nowhere");
  frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.scenes().activeIndex(), 0);
  EXPECT_TRUE(has("Loading-root"));
  EXPECT_TRUE(log::memory().contains("CenaPISTA"));
  EXPECT_EQ(world.scenes().nameAt(99), "");
}

TEST_F(SceneLoading, AsyncLoadReportsProgressAndCanWaitForActivation) {
  auto op = world.scenes().loadAsync(2);
  // Set before the first frame, this holds the load at 0.9 with the old scene still running.
  op->allowSceneActivation = false;
  float last = op->progress;
  for (int i = 0; i < 10; ++i) {
    frames();
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(has("Loading-root"));
  op->allowSceneActivation = true;
  frames();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(has("CenaCITY-root"));
  EXPECT_FALSE(has("Loading-root"));
}

TEST_F(SceneLoading, DontDestroyOnLoadKeepsAnObjectAndItsChildrenRunning) {
  auto& keeper = recorded("keeper");
  recorded("keeper-child", &keeper);
  scene().dontDestroyOnLoad(keeper);
  frames();
  world.scenes().load(1);
  frames(2);
  EXPECT_TRUE(has("keeper"));
  EXPECT_TRUE(has("keeper-child"));
  EXPECT_EQ(journal.count("keeper.destroy"), 0);
  EXPECT_EQ(journal.count("keeper.start"), 1);
  // One update in the frame before the load request and two after it; the switch between those two
  // loses none and restarts nothing.
  EXPECT_EQ(journal.count("keeper-child.update"), 3);
}

TEST_F(SceneLoading, SequencesOfUnloadedObjectsStop) {
  auto& w = scene().find("Loading-root")->addComponent<Waiter>();
  frames();
  w.startSequence(w.run());
  // The plain reference w dangles once the scene is gone, while a Ref turns false. The 100 frames
  // cover 2 s, twice the wait in run().
  Ref<Waiter> ref(&w);
  world.scenes().load(1);
  frames(100);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(SceneLoading, LoadNowFromInsideAFrameWaitsForTheEndOfIt) {
  auto& loader = scene().find("Loading-root")->addComponent<Loader>();
  loader.index = 2;
  loader.now = true;
  frames();
  EXPECT_TRUE(has("CenaCITY-root"));
  EXPECT_FALSE(has("Loading-root"));
}

TEST_F(SceneLoading, APreparationStartedAheadIsWaitedForAndKeptWhileTheSceneIsBuilt) {
  // A launch prepares its first scene while the window is made, then loads it at once.
  struct State {
    // Written on the worker after made, so a builder that reads true here also sees made.
    std::atomic<bool> prepared{false};
    // Holds no share of the value, so expired() tells whether someone else still keeps it.
    std::weak_ptr<int> made;
    bool builtAfterPreparing = false, keptWhileBuilding = false;
  };
  // Shared with the worker, which may outlive this test's body (the world waits for it).
  auto st = std::make_shared<State>();
  const int index = world.scenes().add(
      "PistaTeste",
      [st](Scene&) {
        st->builtAfterPreparing = st->prepared;
        st->keptWhileBuilding = !st->made.expired();
      },
      [st]() -> std::shared_ptr<void> {
        // Long enough that loadNow normally arrives while this is still running and has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto p = std::make_shared<int>(1);
        st->made = p;
        st->prepared = true;
        // Hands over the last strong reference once p is gone, so made expires when the receiver
        // drops it.
        return p;
      });
  world.scenes().prepareAhead(index);
  ASSERT_TRUE(world.scenes().loadNow(index));
  EXPECT_TRUE(st->builtAfterPreparing);
  EXPECT_TRUE(st->keptWhileBuilding);
  EXPECT_TRUE(st->made.expired());  // dropped once the scene is built
  // Another scene loads without taking a preparation that is not its own.
  world.scenes().prepareAhead(index);
  ASSERT_TRUE(world.scenes().loadNow(1));
  EXPECT_TRUE(has("Menu-root"));
}
