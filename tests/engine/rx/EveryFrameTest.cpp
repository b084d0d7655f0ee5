/*
 * Checks the per-frame stream that EveryFrame makes from a component: when it emits, how operators
 * filter it and what ends it. Each runtime.Step runs one frame, in which live subscriptions
 * receive the component and pass it down their chain. A subscription ends through Dispose or with
 * its component, and the tests count samples on both sides of that moment. State is set between
 * steps, so a test knows which frame sees it.
 */
#include "engine/rx/EveryFrame.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Stands in for an astronaut whose carrying flag is watched.
class Carrier : public Component {
 public:
  bool Carrying = false;
};

// Subscribes while a frame is running, as a routine or a first-run hook of the game would.
class LateWatcher : public Component {
 public:
  void OnFirstRun() override {
    // Kept so the test can compare the frame of subscribing with the frames that emitted.
    SubscribedIn = GetRuntime().Time().Frame;
    EveryFrame(*this).Subscribe(
        [this](LateWatcher&) { Frames.push_back(GetRuntime().Time().Frame); });
  }
  std::uint64_t SubscribedIn = 0;
  std::vector<std::uint64_t> Frames;
};

// Members are built in the order declared: the scene, object and carrier all live inside the
// runtime, so it has to come first. It is also destroyed last.
class EveryFrameTest : public ::testing::Test {
 protected:
  std::uint64_t Frame() const { return runtime.Time().Frame; }

  Runtime runtime{VOIDRIFT_TEST_DIR};
  Scene& scene = runtime.GetScene();
  GameObject& object = scene.CreateObject("Astronaut");
  Carrier& carrier = object.AddComponent<Carrier>();
};

TEST_F(EveryFrameTest, ArrivalWatchPassesTheFirstSampleThenChangesAndKeepsOnlyFalse) {
  std::vector<bool> changes;
  std::vector<std::uint64_t> arrivals;
  // One stream value is subscribed twice below, once directly and once through Where. Both
  // subscriptions must get the first sample.
  const auto changesOnly =
      EveryFrame(carrier).Select([](Carrier& c) { return c.Carrying; }).DistinctUntilChanged();
  changesOnly.Subscribe([&](bool carrying) { changes.push_back(carrying); });
  changesOnly.Where([](bool carrying) { return !carrying; }).Subscribe([&](bool) {
    arrivals.push_back(Frame());
  });
  // The flag before frames 1 to 7.
  for (const bool carrying : {false, false, true, true, false, true, false}) {
    // Set before the step, so frame n samples the nth value of the list.
    carrier.Carrying = carrying;
    runtime.Step(1.f / 60.f);
  }
  // Frames 2 and 4 repeat the value before them and are dropped. Frames 1, 3, 5, 6 and 7 pass, and
  // of these 1, 5 and 7 carry false.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(arrivals, (std::vector<std::uint64_t>{1, 5, 7}));
}

TEST_F(EveryFrameTest, FirstEmissionComesInTheFrameAfterTheSubscription) {
  LateWatcher& watcher = object.AddComponent<LateWatcher>();
  for (int i = 0; i < 3; ++i) runtime.Step(1.f / 60.f);
  EXPECT_EQ(watcher.SubscribedIn, 1u);
  // The subscription made during frame 1 gets nothing in that frame, so three steps give two
  // emissions.
  EXPECT_EQ(watcher.Frames, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(EveryFrameTest, DestroyingTheObjectDisposesTheSubscription) {
  struct Case {
    const char* Name;
    bool AtEndOfFrame;
  };
  for (const Case c : {Case{"at once", false}, Case{"at the end of the frame", true}}) {
    SCOPED_TRACE(c.Name);
    GameObject& astronaut = scene.CreateObject("Astronaut");
    Carrier& watched = astronaut.AddComponent<Carrier>();
    int samples = 0;
    const Subscription subscription =
        EveryFrame(watched).Select([](Carrier& w) { return w.Carrying; }).Subscribe([&](bool) {
          ++samples;
        });
    runtime.Step(1.f / 60.f);
    if (c.AtEndOfFrame) {
      scene.DestroyAtEndOfFrame(astronaut);
    } else {
      scene.DestroyNow(astronaut);
    }
    runtime.Step(1.f / 60.f);
    runtime.Step(1.f / 60.f);
    // The first step gives one sample in both cases. An object marked for the end of the frame
    // still lives through the next step and gives a second; one destroyed at once does not.
    EXPECT_EQ(samples, c.AtEndOfFrame ? 2 : 1);
    EXPECT_TRUE(subscription.IsDisposed());
    // The fixture's own carrier has no subscription here, so a count of zero means the stream was
    // released too.
    EXPECT_EQ(FrameStreamsOf(runtime).Count(), 0u);
  }
}

TEST_F(EveryFrameTest, DisposeStopsOnlyItsOwnSubscription) {
  int kept = 0;
  int dropped = 0;
  const auto frames = EveryFrame(carrier);
  frames.Subscribe([&](Carrier&) { ++kept; });
  Subscription subscription = frames.Subscribe([&](Carrier&) { ++dropped; });
  runtime.Step(1.f / 60.f);
  subscription.Dispose();
  runtime.Step(1.f / 60.f);
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(subscription.IsDisposed());
}

TEST_F(EveryFrameTest, StreamOfADestroyedComponentIsBornDisposed) {
  const auto frames = EveryFrame(carrier);
  scene.DestroyNow(object);
  int samples = 0;
  // The stream was made while the component lived, but subscribing happens after its destruction.
  // The result is an already disposed subscription, not an error.
  EXPECT_TRUE(frames.Subscribe([&](Carrier&) { ++samples; }).IsDisposed());
  runtime.Step(1.f / 60.f);
  EXPECT_EQ(samples, 0);
}

TEST_F(EveryFrameTest, ThrowingSubscriberIsLoggedAndOthersStillRun) {
  int samples = 0;
  // Subscribed first, so its exception comes before the counting subscriber has had its turn.
  EveryFrame(carrier).Subscribe([](Carrier&) { throw std::runtime_error("bad sample"); });
  EveryFrame(carrier).Subscribe([&](Carrier&) { ++samples; });
  runtime.Step(1.f / 60.f);
  EXPECT_TRUE(runtime.GetLog().Contains("stream subscriber failed: bad sample"));
  EXPECT_EQ(samples, 1);
}

}  // namespace
}  // namespace engine
