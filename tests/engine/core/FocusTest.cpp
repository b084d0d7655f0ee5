// A game in the background does not advance: no game time passes, nothing runs, and coming
// back continues where it stopped.

#include <gtest/gtest.h>

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"

namespace engine {
namespace {

class FrameCounter : public Component {
 public:
  void OnFrame(float) override { ++Frames; }
  int Frames = 0;
};

TEST(Focus, LostFocusFreezesGameTimeAndCallbacks) {
  Runtime runtime(".", 1);
  InstallStandardSubsystems(runtime);
  runtime.Find<InputPump>()->SetScript(
      InputScript::Parse("3 focus-lost\n7 focus-gained\n", "focus.txt"));
  auto& counter = runtime.GetScene().CreateObject("Counter").AddComponent<FrameCounter>();
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 2; ++i) runtime.Step(dt);
  const double before = runtime.Time().Time;
  const int framesBefore = counter.Frames;
  for (int i = 0; i < 4; ++i) runtime.Step(dt);  // frames 3 to 6 are in the background
  EXPECT_EQ(runtime.Time().Time, before);
  EXPECT_EQ(counter.Frames, framesBefore);
  EXPECT_EQ(runtime.Time().Frame, 6u);
  runtime.Step(dt);  // frame 7: back
  EXPECT_NEAR(runtime.Time().Time, before + dt, 1e-9);
  EXPECT_EQ(counter.Frames, framesBefore + 1);
}

}  // namespace
}  // namespace engine
