/*
 * Renders both endings into a software target and judges them by the colours in the picture.
 * Shooter ties a game runtime to that target; a test enters a result state, steps a set number of
 * frames and takes a shot, and CountPixels counts the pixels matching a colour test. Each step
 * count goes on from the shot before it, so changing one moves all later shots of that test. The
 * PNG files are for viewing; the checks read the target back directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "cutscenes/HappyEndingController.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "tests/cutscenes/EndingSetup.h"

namespace EndingTest {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Below the result screen's banner: where the ending plays; the buttons' corner is left out.
constexpr int kSceneTop = 175;
constexpr int kButtonLeft = 690;
constexpr int kButtonTop = 550;

std::filesystem::path ShotFolder() {
  const char* folder = std::getenv("VOIDRIFT_SCREENSHOT_DIR");
  return folder ? std::filesystem::path(folder) : std::filesystem::path(::testing::TempDir());
}

using PixelTest = std::function<bool(int r, int g, int b)>;

int CountPixels(const engine::RgbaImage& image, const PixelTest& test) {
  int count = 0;
  for (int y = kSceneTop; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // Both conditions must hold, so only the corner is skipped: (700, 500) is counted, (700,
      // 560) is not.
      if (x >= kButtonLeft && y >= kButtonTop) continue;
      // Rows lie one after another with four bytes per pixel, so x = 10, y = 200 at width 1280
      // starts at byte 1024040.
      const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 4);
      if (test(image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2])) ++count;
    }
  }
  return count;
}

const PixelTest kGreenSuit = [](int r, int g, int b) { return g > 110 && r < 90 && b < 100; };
const PixelTest kRedSuit = [](int r, int g, int b) { return r > 130 && g < 70 && b < 70; };
const PixelTest kBlueSuit = [](int r, int g, int b) { return b > 140 && r < 90 && g < 130; };
const PixelTest kWhiteSuit = [](int r, int g, int b) { return r > 170 && g > 170 && b > 170; };
// The warp ring's cyan and the booster's orange.
const PixelTest kCyan = [](int r, int g, int b) { return b > 200 && g > 170 && r < 160; };
// Green keeps this apart from the red suit: orange needs more than 90, the suit less than 70.
const PixelTest kOrange = [](int r, int g, int b) {
  return r > 200 && g > 90 && g < 200 && b < 90;
};

class Shooter {
 public:
  Shooter() : _target(kWidth, kHeight) {
    Runtime.Rt.Find<engine::RenderSurface>()->SetTarget(_target.Renderer(), kWidth, kHeight);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed save is
  // reported and the pixels are still read.
  engine::RgbaImage Shoot(const std::string& name) {
    std::string error;
    const std::filesystem::path file = ShotFolder() / (name + ".png");
    EXPECT_TRUE(engine::SavePng(_target.Renderer(), file.string(), error)) << error;
    std::cout << "screenshot: " << file.string() << "\n";
    engine::RgbaImage image;
    EXPECT_TRUE(engine::ReadPixels(_target.Renderer(), image, error)) << error;
    return image;
  }

  TestRuntime Runtime{EndingSetup()};

 private:
  engine::SoftwareTarget _target;
};

TEST(EndingScreenshots, TheHappyEndingShowsTheCrewTheShipAndTheWarpInTheShot) {
  Shooter shooter;
  TestRuntime& rt = shooter.Runtime;
  ASSERT_TRUE(Enter(rt, GameClient::SceneName::AffirmationResult));
  rt.Frames(40);  // the fade is done
  const engine::RgbaImage crew = shooter.Shoot("HappyEnding_1_Crew");
  EXPECT_GT(CountPixels(crew, kGreenSuit), 300) << "Vincent";
  EXPECT_GT(CountPixels(crew, kRedSuit), 300) << "Ann";
  EXPECT_GT(CountPixels(crew, kBlueSuit), 300) << "Alex";
  EXPECT_GT(CountPixels(crew, kWhiteSuit), 600) << "the astronaut and the ship";

  rt.Frames(64 + 32);  // the second figure halfway aboard
  shooter.Shoot("HappyEnding_2_Boarding");

  // The fade takes 31 frames and each of the four boardings about 65, so the last ends near frame
  // 291. This shot, at about 40 + 96 + 192 = 328, falls within the two seconds the booster shows.
  rt.Frames(64 * 3);  // all aboard: booster and warp
  const engine::RgbaImage warp = shooter.Shoot("HappyEnding_3_Warp");
  EXPECT_EQ(CountPixels(warp, kGreenSuit), 0) << "Vincent is aboard";
  EXPECT_GT(CountPixels(warp, kCyan), 300) << "the warp effect";
  EXPECT_GT(CountPixels(warp, kOrange), 100) << "the booster";

  // The ship has flown into the warp, which has closed behind it.
  using Happy = HappyEndingController;
  // Seconds times 64 gives frames; the 40 extra leave room for the warp to finish closing.
  rt.Frames(static_cast<int>(
                64 * (Happy::BOOST_SECONDS + Happy::DASH_SECONDS + Happy::WARP_CLOSE_SECONDS)) +
            40);
  const engine::RgbaImage gone = shooter.Shoot("HappyEnding_4_Gone");
  // Only stars are left.
  EXPECT_LT(CountPixels(gone, kWhiteSuit) * 10, CountPixels(warp, kWhiteSuit))
      << "the ship has warped away";
  EXPECT_EQ(CountPixels(gone, kCyan), 0) << "the warp has closed";
}

TEST(EndingScreenshots, TheBadEndingShowsTheAstronautDriftingAway) {
  Shooter shooter;
  TestRuntime& rt = shooter.Runtime;
  ASSERT_TRUE(Enter(rt, GameClient::SceneName::DenialResult));
  rt.Frames(10);
  const engine::RgbaImage still = shooter.Shoot("BadEnding_1_Still");
  const int near = CountPixels(still, kWhiteSuit);
  EXPECT_GT(near, 1000) << "the astronaut fills part of the shot";

  rt.Frames(64 * 5 - 20);  // near the end of the drift
  const engine::RgbaImage far = shooter.Shoot("BadEnding_2_Drifting");
  // Less than a quarter of the first count may remain, written as a product to avoid integer
  // division: with 1001 at first, at most 250 now.
  EXPECT_LT(CountPixels(far, kWhiteSuit) * 4, near) << "the astronaut has drifted far away";
}

}  // namespace
}  // namespace EndingTest
