/*
 * Plays the opening from the first scene in steps of 1/60 s and saves a picture at four chosen
 * frames. One runtime and one frame counter serve all four shots, so they are moments of a single
 * run. Only the first picture is checked by its pixels; the others are saved for viewing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameComponents.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/GameClient.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::filesystem::path ShotFolder() {
  const char* folder = std::getenv("VOIDRIFT_SCREENSHOT_DIR");
  return folder ? std::filesystem::path(folder) : std::filesystem::path(::testing::TempDir());
}

// Pixels in a window box that differ clearly from the dark sky.
int LitPixels(const engine::RgbaImage& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 4);
      // The three channels are summed, so a grey of 60 each gives 180 and stays dark, while 61
      // each gives 183 and counts as lit.
      if (image.Pixels[at] + image.Pixels[at + 1] + image.Pixels[at + 2] > 180) ++count;
    }
  }
  return count;
}

TEST(OpeningScreenshots, TheShotFramesTheShipAndTheFigures) {
  engine::SoftwareTarget target(kWidth, kHeight);
  engine::Runtime rt(VOIDRIFT_DATA_DIR, 12);
  engine::InstallStandardSubsystems(rt);
  Voidrift::RegisterGameComponents(rt.Registry());
  rt.Find<engine::RenderSurface>()->SetTarget(target.Renderer(), kWidth, kHeight);
  rt.LoadScene("Scenes/Main");
  rt.Step(1.0f / 60.0f);
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Display);
  struct Shot {
    int Frame;
    const char* Name;
  };
  // Starts at 1 for the step already made before the request.
  int frame = 1;
  for (const Shot& shot : {Shot{360, "opening_ship_in"}, Shot{700, "opening_break_up"},
                           Shot{820, "opening_drift"}, Shot{1210, "opening_white_out"}}) {
    // Steps only the difference to the next shot, 359 steps for the first and 340 for the second,
    // so the list must stay in ascending frame order.
    while (frame < shot.Frame) {
      rt.Step(1.0f / 60.0f);
      ++frame;
    }
    const std::filesystem::path file = ShotFolder() / (std::string(shot.Name) + ".png");
    std::string error;
    ASSERT_TRUE(engine::SavePng(target.Renderer(), file.string(), error)) << error;
    std::cout << "screenshot: " << file.string() << "\n";
    if (shot.Frame == 360) {
      engine::RgbaImage image;
      ASSERT_TRUE(engine::ReadPixels(target.Renderer(), image, error)) << error;
      // The ship near the middle of the picture, above the dialogue box.
      EXPECT_GT(LitPixels(image, 400, 150, 900, 480), 5000);
    }
  }
}

}  // namespace
