// The sky through the game binary: while the astronaut thrusts, the stars behind it slide against
// the camera's travel, so two frames of thrust differ over empty sky; while it waits for the
// tutorial to be closed, the camera stands and so do the stars.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "tests/app/PlayRun.h"
#include "tests/app/PngImage.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::LoadPng;
using VoidriftTest::PngImage;

// Pixels that changed clearly between two pictures, over two stretches of sky left and right of
// the astronaut, clear of the gauge, the pause button, the edge arrows and the command module.
int ChangedSkyPixels(const PngImage& a, const PngImage& b) {
  int changed = 0;
  for (const int x0 : {80, 880}) {
    for (int y = 120; y < 420; ++y) {
      for (int x = x0; x < x0 + 320; ++x) {
        const std::uint8_t* p = a.At(x, y);
        const std::uint8_t* q = b.At(x, y);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++changed;
      }
    }
  }
  return changed;
}

class ParallaxTest : public VoidriftTest::PlayFixture {};

TEST_F(ParallaxTest, TheSkyMovesWhileTheAstronautThrusts) {
  script.Add(30, "press OnClickTutorialExit");
  script.Add(40, "key-down w");
  constexpr std::uint64_t kFirst = 150, kSecond = 156;
  // Before the tutorial is closed nothing moves: the same two frames apart show the same sky.
  constexpr std::uint64_t kStillFirst = 10, kStillSecond = 16;
  const CommandRun run = Play(kSecond, {}, {kStillFirst, kStillSecond, kFirst, kSecond});
  ASSERT_EQ(run.Status, 0) << run.Output;
  const PngImage still1 = LoadPng(ShotFile(kStillFirst)), still2 = LoadPng(ShotFile(kStillSecond));
  const PngImage moving1 = LoadPng(ShotFile(kFirst)), moving2 = LoadPng(ShotFile(kSecond));
  ASSERT_EQ(still1.Width, 1280);
  ASSERT_EQ(moving2.Width, 1280);
  EXPECT_EQ(ChangedSkyPixels(still1, still2), 0);
  EXPECT_GT(ChangedSkyPixels(moving1, moving2), 200);
}

}  // namespace
