#pragma once
// The endings' tests: the game over the shipped data, seed 5, with the first scene loaded and the
// title entered. Frames are 1/64 s: exact in binary, so frame counts of timed steps come out
// whole.

#include "tests/framework/GameTest.h"

namespace EndingTest {

using VoidriftTest::CurrentState;
using VoidriftTest::Enter;
using VoidriftTest::Rig;
using VoidriftTest::StepUntilCurrent;
using VoidriftTest::TestRuntime;
using VoidriftTest::TransitFrames;

constexpr float kFrame = 1.0f / 64.0f;

inline VoidriftTest::TestSetup EndingSetup() {
  return VoidriftTest::GameSetup(5, VOIDRIFT_DATA_DIR, kFrame, [](engine::Runtime& runtime) {
    runtime.LoadScene("Scenes/Main");
    // The client's first run and the title's entry.
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
  });
}

}  // namespace EndingTest
