#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::EUnitType;
using Voidrift::UI::Ingame;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Where the pictures go: VOIDRIFT_SCREENSHOT_DIR when set, else the test's temporary folder.
std::filesystem::path ShotFolder() {
  // getenv returns null for an unset variable, and a path cannot be built from null, so the choice
  // comes before the conversion.
  const char* folder = std::getenv("VOIDRIFT_SCREENSHOT_DIR");
  return folder ? std::filesystem::path(folder) : std::filesystem::path(::testing::TempDir());
}

class IngameScreenshotTest : public ::testing::Test {
 protected:
  IngameScreenshotTest() : screen(Instantiate<Ingame>(rt, GameClient::PrefabPath::UI_INGAME)) {
    rt.Rt.Find<engine::RenderSurface>()->SetTarget(target.Renderer(), kWidth, kHeight);
    engine::GameObject& player = rt.Rt.GetScene().CreateObject("MainPlayer");
    engine::GameObject& command = rt.Rt.GetScene().CreateObject("Command");
    command.GetTransform().SetPosition({-40, 0.8f, 0});
    AddCrew<Player::Vincent>(EUnitType::Vincent, {30, 30, 0});
    AddCrew<Player::Ann>(EUnitType::Ann, {55, -5, 0});
    AddCrew<Player::Alex>(EUnitType::Alex, {-20, -90, 0});
    screen.MainPlayerTr = player.TransformRef();
    screen.CommandTr = command.TransformRef();
    GameClient::EventManager::Instance();
    screen.StartRoutine(screen.OnEnter());
    rt.Frames(2);
  }

  template <class Crew>
  void AddCrew(EUnitType type, glm::vec3 at) {
    // T is added to a fresh object per call, and the list receives a reference typed as the common
    // base, so the three crew classes share one list.
    Crew& crew = rt.Rt.GetScene().CreateObject("Crew").AddComponent<Crew>();
    crew.UnitType = type;
    crew.GetTransform().SetPosition(at);
    screen.Refugees->push_back(engine::RefTo<Player::AbstractRefugee>(crew));
  }

  // Draws a frame, saves it and reads it back.
  engine::RgbaImage Shoot(const std::string& name) {
    // The frame is drawn here, after the test has changed the screen, so callers need not run one
    // themselves. The checks below are EXPECT because ASSERT may only be used in functions that
    // return void.
    rt.Frame();
    std::string error;
    const std::filesystem::path file = ShotFolder() / (name + ".png");
    EXPECT_TRUE(engine::SavePng(target.Renderer(), file.string(), error)) << error;
    std::cout << "screenshot: " << file.string() << "\n";
    engine::RgbaImage image;
    EXPECT_TRUE(engine::ReadPixels(target.Renderer(), image, error)) << error;
    return image;
  }

  // Counts the pixels in a half-open box, x0 and y0 included, x1 and y1 not, with y growing
  // downwards. The box must lie within the image, as no bounds are checked.
  static int CountIn(const engine::RgbaImage& image, int x0, int y0, int x1, int y1,
                     const std::function<bool(int, int, int)>& colour) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Four bytes per pixel, row after row: at width 1280, x = 10, y = 1 gives (1280 + 10) * 4
        // = 5160. The fourth byte is not looked at.
        const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 4);
        if (colour(image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2])) ++count;
      }
    }
    return count;
  }
  // The four colour tests exclude one another, so no pixel counts for two of them: green needs b <
  // 140 where blue needs b > 180, and red needs g < 110 where bright needs g > 200.
  static bool Bright(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
  static bool Green(int r, int g, int b) { return g > 150 && r < 120 && b < 140; }
  static bool Red(int r, int g, int b) { return r > 180 && g < 110 && b < 100; }
  static bool Blue(int r, int g, int b) { return b > 180 && r < 110 && g < 170; }

  engine::SoftwareTarget target{kWidth, kHeight};
  TestRuntime rt{ScreenSetup()};
  Ingame& screen;
};

// The teaching's box sits under the astronaut and leaves the field to be seen: its heading, the
// first prompt, the skip button's label in its lower right corner.
TEST_F(IngameScreenshotTest, TheTeachingBoxPromptsUnderTheAstronautAndLeavesTheFieldInView) {
  const engine::RgbaImage shot = Shoot("UI_Ingame_tutorial");
  ASSERT_EQ(shot.Width, kWidth);
  EXPECT_GT(CountIn(shot, 240, 436, 1040, 476, Bright), 300);
  EXPECT_GT(CountIn(shot, 240, 480, 1040, 560, Bright), 1500);
  EXPECT_GT(CountIn(shot, 830, 566, 1048, 610, Bright), 100);
  // Nothing drawn over the upper half but the HUD: no shade.
  EXPECT_EQ(CountIn(shot, 400, 150, 880, 420,
                    [](int r, int g, int b) { return r > 0 && r == g && g == b && r < 40; }),
            0);
}

TEST_F(IngameScreenshotTest, PlayShowsTheGaugeTheArrowsAndALineWithItsPortrait) {
  screen.CloseTutorialPopup();
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::AIRVALUE_CHANGE, 63);
  GameClient::DialogueData line;
  line.Face = GameClient::EFaceType::Ann;
  line.Distance = 20;
  line.Text = "여기예요! 제 신호 보이세요? Over here — can you see my beacon?";
  screen.PlayDialogue({line});
  const engine::RgbaImage shot = Shoot("UI_Ingame_play");

  // Vincent up and to the right: the green arrow beside the top-right corner, off the pause
  // button that holds the corner.
  EXPECT_EQ(CountIn(shot, 1180, 0, 1280, 100, Green), 0);
  EXPECT_GT(CountIn(shot, 900, 0, 1180, 100, Green) + CountIn(shot, 1180, 100, 1280, 360, Green),
            150);
  // Ann to the right, a little below: red on the right edge under the middle.
  EXPECT_GT(CountIn(shot, 1200, 380, 1280, 460, Red), 150);
  // Alex below, left of the middle: blue on the bottom edge, moved off the dialogue box that
  // stands there.
  EXPECT_GT(CountIn(shot, 300, 620, 430, 720, Blue), 150);
  EXPECT_EQ(CountIn(shot, 430, 594, 1150, 706, Blue), 0);
  // The box at the bottom, right of the middle (nobody is going anywhere): the portrait's red
  // helmet in its left part.
  EXPECT_GT(CountIn(shot, 430, 590, 540, 710, Red), 800);
  // The line itself.
  EXPECT_GT(CountIn(shot, 540, 590, 1150, 710, Bright), 1000);
}

TEST_F(IngameScreenshotTest, ThePausePopupOffersResumeAndQuit) {
  screen.CloseTutorialPopup();
  screen.OnClickOption();
  const engine::RgbaImage shot = Shoot("UI_Ingame_pause");
  EXPECT_GT(CountIn(shot, 400, 200, 880, 520, Bright), 1500);
}

}  // namespace
}  // namespace ScreensTest
