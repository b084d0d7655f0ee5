// The teaching by doing: each prompt ends only once its touch has been held, the last one starts
// play and is remembered in the player's storage; the pause popup brings it back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "engine/ui/UiSystem.h"
#include "framework/Callback.h"
#include "framework/PrefabPath.h"
#include "screens/Ingame.h"
#include "screens/ingame/IngameTutorial.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

namespace fs = std::filesystem;
using engine::InputEvent;

fs::path StorageFolder() {
  return fs::temp_directory_path() /
         ("voidrift-tutorial-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class TaughtScreen {
 public:
  explicit TaughtScreen(const fs::path& folder)
      : storage(rt.Rt.AddSubsystem<engine::UserStorage>({}, folder, log)),
        screen(Instantiate<Voidrift::UI::Ingame>(rt, GameClient::PrefabPath::UI_INGAME)) {
    screen.BtnDelegate += GameClient::Callback<std::string>::Named(
        "record", [this](const std::string& command) { commands.push_back(command); });
    screen.StartRoutine(screen.OnEnter());
    rt.Frames(2);
  }

  // Holds the input for `seconds` of frames, then lets it go.
  void Hold(const std::vector<InputEvent>& down, const std::vector<InputEvent>& up, float seconds) {
    rt.Frame(down);
    rt.Frames(static_cast<int>(seconds * 60.0f));
    rt.Frame(up);
  }

  std::string Prompt() const { return screen.TutorialText->Text; }
  bool Shown() const { return screen.TutorialPopup->ActiveSelf(); }

  TestRuntime rt{ScreenSetup()};
  engine::Log log;
  engine::UserStorage& storage;
  Voidrift::UI::Ingame& screen;
  std::vector<std::string> commands;
};

InputEvent KeyUp(std::string key) {
  return {InputEvent::Kind::KeyUp, 0, {}, engine::MouseButton::Left, std::move(key)};
}

TEST(IngameTutorial, EachPromptEndsByDoingItAndTheLastStartsPlayAndIsRemembered) {
  const fs::path folder = StorageFolder();
  fs::remove_all(folder);
  {
    TaughtScreen game(folder);
    ASSERT_TRUE(game.Shown());
    EXPECT_FALSE(Voidrift::UI::IngameTutorial::Remembered(game.rt.Rt));
    const auto asks = [&](const char* half) {
      return game.Prompt().find(half) != std::string::npos;
    };
    EXPECT_TRUE(asks("LEFT")) << game.Prompt();

    // The wrong half, however long, and the right half too briefly, teach nothing.
    game.Hold({TestRuntime::TouchDown({1000, 300}, 1)}, {TestRuntime::TouchUp(1)}, 2.0f);
    game.Hold({TestRuntime::TouchDown({200, 300}, 1)}, {TestRuntime::TouchUp(1)}, 0.3f);
    EXPECT_TRUE(asks("LEFT")) << game.Prompt();
    // Held time adds up: another moment on the left finishes the step.
    game.Hold({TestRuntime::TouchDown({200, 300}, 1)}, {TestRuntime::TouchUp(1)}, 0.4f);
    EXPECT_NE(game.Prompt().find("RIGHT"), std::string::npos) << game.Prompt();

    // On the desktop the keys do the same.
    game.Hold({TestRuntime::KeyDown("d")}, {KeyUp("d")}, 0.7f);
    EXPECT_NE(game.Prompt().find("right mouse button"), std::string::npos) << game.Prompt();
    EXPECT_TRUE(game.commands.empty()) << "play waits for the teaching";
    game.Hold({TestRuntime::TouchDown({200, 300}, 1), TestRuntime::TouchDown({1000, 300}, 2)},
              {TestRuntime::TouchUp(1), TestRuntime::TouchUp(2)}, 1.1f);
    EXPECT_FALSE(game.Shown());
    EXPECT_EQ(game.commands, std::vector<std::string>{"IngameTutorialExit"});
    EXPECT_TRUE(game.storage.Read(Voidrift::UI::IngameTutorial::RECORD).has_value());

    // Asked for from the pause popup, it is back from its first step, over play.
    game.screen.OnClickOption();
    game.screen.OnClickHowToPlay();
    EXPECT_TRUE(game.Shown());
    EXPECT_FALSE(game.screen.IsPaused());
    EXPECT_NE(game.Prompt().find("Hold the LEFT half"), std::string::npos) << game.Prompt();
  }
  // The next game finds it remembered in the same storage.
  TaughtScreen next(folder);
  EXPECT_TRUE(Voidrift::UI::IngameTutorial::Remembered(next.rt.Rt));
  EXPECT_FALSE(next.Shown()) << "the box is not shown while play is being built";
  fs::remove_all(folder);
}

TEST(IngameTutorial, SkippingItStartsPlayButIsNotRemembered) {
  const fs::path folder = StorageFolder();
  fs::remove_all(folder);
  TaughtScreen game(folder);
  game.screen.OnClickTutorialExit();
  EXPECT_EQ(game.commands, std::vector<std::string>{"IngameTutorialExit"});
  EXPECT_FALSE(game.storage.Read(Voidrift::UI::IngameTutorial::RECORD).has_value());
  fs::remove_all(folder);
}

// A phone's player reads about halves of the screen only; keys and the mouse are for a window's.
TEST(IngameTutorial, ThePromptIsWordedForTheHandThatLastPlayed) {
  const fs::path folder = StorageFolder();
  fs::remove_all(folder);
  TaughtScreen game(folder);
  const auto shows = [&](const char* words) {
    return game.Prompt().find(words) != std::string::npos;
  };
  EXPECT_TRUE(shows("Hold A")) << "before any touch: " << game.Prompt();
  game.rt.Frame({TestRuntime::TouchDown({1000, 300}, 1)});
  game.rt.Frame({TestRuntime::TouchUp(1)});
  EXPECT_TRUE(shows("Hold the LEFT half of the screen")) << game.Prompt();
  EXPECT_FALSE(shows(" A")) << game.Prompt();
  game.rt.Frame({TestRuntime::KeyDown("m")});
  game.rt.Frame({KeyUp("m")});
  EXPECT_TRUE(shows("Hold A")) << "after a key: " << game.Prompt();
  fs::remove_all(folder);
}

// The pause popup is drawn over the teaching box: its buttons take the taps, the box's SKIP none.
TEST(IngameTutorial, PausingWhileItTeachesPutsThePopupAboveIt) {
  const fs::path folder = StorageFolder();
  fs::remove_all(folder);
  TaughtScreen game(folder);
  ASSERT_TRUE(game.Shown());
  game.screen.OnClickOption();
  game.rt.Frames(2);
  const engine::UiSystem* ui = game.rt.Rt.Find<engine::UiSystem>();
  ASSERT_NE(ui, nullptr);
  for (const char* handler : {"OnClickResume", "OnClickHowToPlay", "OnClickQuit"})
    EXPECT_TRUE(ui->CanPress(handler)) << handler << " is covered";
  EXPECT_FALSE(ui->CanPress("OnClickTutorialExit"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ScreensTest
