/*
 * Draws menu screens into a software target, saves each picture as a PNG and counts the light
 * pixels where text should be. The runtime's render surface is pointed at the target before the
 * screen is built, then one frame is drawn and read back. The counts only show that enough light
 * pixels are there, not that the words are right; the saved files are for a person to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "framework/PrefabPath.h"
#include "screens/AbstractUI.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::PrefabPath;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::filesystem::path ShotFolder() {
  // Without the variable the pictures go to the test framework's temporary folder.
  const char* folder = std::getenv("VOIDRIFT_SCREENSHOT_DIR");
  return folder ? std::filesystem::path(folder) : std::filesystem::path(::testing::TempDir());
}

// Light pixels (text, buttons' labels) inside a window-pixel box.
int LightPixels(const engine::RgbaImage& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Pixels lie row by row, four bytes each: at a width of 1280, pixel (200, 140) starts at
      // (140 * 1280 + 200) * 4 = 717600. The box is not clipped, so it has to lie inside the
      // image.
      const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 4);
      if (image.Pixels[at] > 170 && image.Pixels[at + 1] > 170 && image.Pixels[at + 2] > 170)
        ++count;
    }
  }
  return count;
}

struct ShotCase {
  std::string Template;
  // Where the screen's text must show: a box in window pixels.
  int X0, Y0, X1, Y1;
  // The count must be greater than this, not equal. The title's box has 880 * 160 = 140800 pixels,
  // so its 8000 asks for about 6 percent.
  int MinLight;
};

TEST(MenuScreenshots, EachScreenShowsItsTextWhereAPersonLooks) {
  const std::vector<ShotCase> cases = {
      {PrefabPath::UI_INTRO, 200, 140, 1080, 300, 8000},   // the title
      {PrefabPath::UI_CREDIT, 200, 200, 1080, 520, 3000},  // the credits lines
      {PrefabPath::UI_AFFIRMATIONRESULT, 40, 90, 1240, 170, 1500},
      {PrefabPath::UI_DENIALRESULT, 40, 90, 1240, 170, 1500},
      {PrefabPath::UI_DISPLAY, 980, 20, 1260, 80, 300},  // the skip button's label
  };
  for (const ShotCase& c : cases) {
    // Declared before the runtime and so destroyed after it, which keeps the renderer alive for as
    // long as the runtime's surface uses it.
    engine::SoftwareTarget target(kWidth, kHeight);
    TestRuntime rt{ScreenSetup()};
    rt.Rt.Find<engine::RenderSurface>()->SetTarget(target.Renderer(), kWidth, kHeight);
    Instantiate<Voidrift::UI::AbstractUI>(rt, c.Template);
    rt.Frame();
    // Only the last part of the path names the file: UI/UI_Intro would give UI_Intro.png.
    const std::filesystem::path file =
        ShotFolder() / (std::filesystem::path(c.Template).filename().string() + ".png");
    std::string error;
    // Saved before the pixels are judged, so a screen that fails the count still leaves its
    // picture behind.
    ASSERT_TRUE(engine::SavePng(target.Renderer(), file.string(), error)) << error;
    std::cout << "screenshot: " << file.string() << "\n";
    engine::RgbaImage image;
    ASSERT_TRUE(engine::ReadPixels(target.Renderer(), image, error)) << error;
    EXPECT_GT(LightPixels(image, c.X0, c.Y0, c.X1, c.Y1), c.MinLight) << c.Template;
  }
}

TEST(MenuScreenshots, TheOpeningBoxShowsALineWithOnePortrait) {
  engine::SoftwareTarget target(kWidth, kHeight);
  TestRuntime rt{ScreenSetup()};
  rt.Rt.Find<engine::RenderSurface>()->SetTarget(target.Renderer(), kWidth, kHeight);
  auto& screen = Instantiate<Voidrift::UI::AbstractUI>(rt, PrefabPath::UI_DISPLAY);
  // What the opening script does with the box.
  engine::GameObject& root = screen.GetGameObject();
  // The line and the portrait are both set before the single frame below, which has to draw them
  // together.
  root.Find("Canvas/Image/Text")
      ->GetComponent<engine::Text>()
      ->SetText("내일이면 180일의 임무를 마치고 지구에 도착한다. 고생했네,");
  root.Find("Canvas/Image/Face/Vincent")->SetActive(true);
  rt.Frame();
  const std::filesystem::path file = ShotFolder() / "UI_Display_line.png";
  std::string error;
  ASSERT_TRUE(engine::SavePng(target.Renderer(), file.string(), error)) << error;
  std::cout << "screenshot: " << file.string() << "\n";
  engine::RgbaImage image;
  ASSERT_TRUE(engine::ReadPixels(target.Renderer(), image, error)) << error;
  // The box covers the lower part of the window, where the dialogue line is expected.
  EXPECT_GT(LightPixels(image, 320, 560, 1150, 710), 1500);
}

}  // namespace
}  // namespace ScreensTest
