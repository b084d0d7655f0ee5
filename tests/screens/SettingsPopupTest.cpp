// The settings popup of the title and of the pause popup: sound and vibration switched and kept
// in the player's storage, so the next game starts with them; the M key's silence shows as sound
// off; "how to play" brings the teaching back from either screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "framework/Callback.h"
#include "framework/PrefabPath.h"
#include "playfield/PlayerSettings.h"
#include "playfield/Vibration.h"
#include "screens/Ingame.h"
#include "screens/Intro.h"
#include "screens/SettingsPopup.h"
#include "screens/ingame/IngameTutorial.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

namespace fs = std::filesystem;
using GameClient::Choices;

// The process id and the test's name keep parallel runs and different tests apart, while every
// call within one test gives the same path. It needs a running test, since it asks for the current
// one's name.
fs::path StorageFolder() {
  return fs::temp_directory_path() /
         ("voidrift-settings-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A game whose storage is `folder`, with the player's settings read from it as at start-up.
struct Game {
  // Members are built in the order they are declared, not as listed here: the runtime and the log
  // come first, then the storage that uses both, and the settings last, because they read the
  // player's record from that storage.
  explicit Game(const fs::path& folder)
      : storage(rt.Rt.AddSubsystem<engine::UserStorage>({}, folder, log)),
        settings(rt.Rt.AddSubsystem<GameClient::PlayerSettings>({}, rt.Rt)) {}

  // Asks the audio system rather than the settings, so the tests see whether the choice really
  // took effect.
  bool Muted() const { return rt.Rt.Find<engine::AudioSystem>()->IsMuted(); }

  TestRuntime rt{ScreenSetup()};
  engine::Log log;
  engine::UserStorage& storage;
  GameClient::PlayerSettings& settings;
};

// Gives each test an empty storage folder, so a Game starts from the default choices unless the
// test itself has written something.
class SettingsPopupTest : public ::testing::Test {
 protected:
  // A folder left by an earlier run is cleared; removing one that does not exist is no error.
  void SetUp() override { fs::remove_all(folder); }
  void TearDown() override { fs::remove_all(folder); }

  const fs::path folder = StorageFolder();
};

// The values are sound, vibration and ghost, in that order; a row with only two leaves ghost at
// its default. Extra spaces, a carriage return or a missing last newline do not matter, but the
// word must be exactly on or off: "sound maybe" and "soundoff" change nothing.
TEST(PlayerChoices, AreReadLineByLineAndUnknownLinesLeaveTheDefaults) {
  const struct {
    const char* text;
    Choices read;
  } cases[] = {
      {"", {true, true}},
      {"sound off\nvibration off\n", {false, false}},
      {"vibration off\nsound on\n", {true, false}},
      {"  sound   off \r\n", {false, true}},
      {"sound off", {false, true}},
      {"sound maybe\nvibration 0\n", {true, true}},
      {"music off\nsoundoff\n\n\xff\xfe", {true, true}},
      {"ghost off\n", {true, true, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(GameClient::ParseChoices(c.text), c.read) << c.text;
  // Each set has exactly one choice off, so a field dropped or swapped on the way to text and back
  // would show.
  for (const Choices& choices :
       {Choices{true, false, true}, Choices{false, true, true}, Choices{true, true, false}})
    EXPECT_EQ(GameClient::ParseChoices(GameClient::FormatChoices(choices)), choices);
}

TEST_F(SettingsPopupTest, TheSwitchesAreKeptAndTheNextGameStartsWithThem) {
  {
    // The inner scope ends the first game before the next is built, so the choices can reach the
    // second one only through the folder.
    Game game(folder);
    auto& title = Instantiate<Voidrift::UI::Intro>(game.rt, GameClient::PrefabPath::UI_INTRO);
    game.rt.Frames(2);
    ASSERT_TRUE(game.rt.Press("OnClickSettings"));
    ASSERT_TRUE(title.Settings->IsOpen());
    EXPECT_NE(title.Settings->SoundLabel->Text.find("SOUND ON"), std::string::npos);
    EXPECT_FALSE(game.rt.Rt.Find<engine::UiSystem>()->CanPress("OnClickStart"))
        << "the popup lies over the title";

    ASSERT_TRUE(game.rt.Press("OnClickSettingsSound"));
    EXPECT_TRUE(game.Muted());
    EXPECT_NE(title.Settings->SoundLabel->Text.find("SOUND OFF"), std::string::npos);
    ASSERT_TRUE(game.rt.Press("OnClickSettingsVibration"));
    EXPECT_NE(title.Settings->VibrationLabel->Text.find("VIBRATION OFF"), std::string::npos);
    ASSERT_TRUE(game.rt.Press("OnClickSettingsGhost"));
    EXPECT_NE(title.Settings->GhostLabel->Text.find("GHOST OFF"), std::string::npos);
    // The record is already complete while the popup is still open, so closing it is not what
    // saves.
    EXPECT_EQ(game.storage.Read(GameClient::PlayerSettings::RECORD),
              "sound off\nvibration off\nghost off\n");

    ASSERT_TRUE(game.rt.Press("OnClickSettingsClose"));
    EXPECT_FALSE(title.Settings->IsOpen());
    EXPECT_TRUE(game.rt.Rt.Find<engine::UiSystem>()->CanPress("OnClickStart"));
  }
  Game next(folder);
  // No frame has run yet: the kept silence must be in force as soon as the settings are built.
  EXPECT_TRUE(next.Muted()) << "sound off is kept";
  EXPECT_FALSE(next.settings.Vibration());
  EXPECT_FALSE(next.settings.Ghost());
  // A change made through the settings reaches the audio at once, without the popup.
  next.settings.SetSound(true);
  EXPECT_FALSE(next.Muted());
}

// On and off read apart at a glance: each switch's button and its words change colour with it, on
// the title's popup and the pause popup's alike, and every switch that is off looks the same.
TEST_F(SettingsPopupTest, EachSwitchLooksPlainlyOnOrOff) {
  Game game(folder);
  auto& title = Instantiate<Voidrift::UI::Intro>(game.rt, GameClient::PrefabPath::UI_INTRO);
  // Both screens share one runtime and so one set of settings, which is why each switch has to be
  // put back before the other popup is tried.
  auto& play = Instantiate<Voidrift::UI::Ingame>(game.rt, GameClient::PrefabPath::UI_INGAME);
  game.rt.Frames(2);
  struct Look {
    glm::vec4 Button, Words;
  };
  // Distance between the colours, leaving alpha out. A shift of 0.1 in each channel gives about
  // 0.17 and is too little; 0.15 in each gives about 0.26 and is enough.
  const auto far = [](const glm::vec4& a, const glm::vec4& b) {
    return glm::length(glm::vec3(a) - glm::vec3(b)) > 0.25f;
  };
  for (Voidrift::UI::SettingsPopup* popup : {title.Settings.Get(), play.Settings.Get()}) {
    ASSERT_TRUE(popup);
    SCOPED_TRACE(popup == title.Settings.Get() ? "title" : "pause");
    popup->Open();
    // Pairs each switch's button and label with the method that flips it, so one loop can try all
    // three on either popup.
    const struct {
      engine::Ref<engine::Image>& Button;
      engine::Ref<engine::Text>& Label;
      void (Voidrift::UI::SettingsPopup::*Switch)();
    } switches[] = {
        {popup->SoundSwitch, popup->SoundLabel, &Voidrift::UI::SettingsPopup::OnClickSound},
        {popup->VibrationSwitch, popup->VibrationLabel,
         &Voidrift::UI::SettingsPopup::OnClickVibration},
        {popup->GhostSwitch, popup->GhostLabel, &Voidrift::UI::SettingsPopup::OnClickGhost},
    };
    std::vector<Look> offs;
    for (const auto& one : switches) {
      ASSERT_TRUE(one.Button && one.Label);
      // Copied before the flip, because the same image and label are repainted. It is the look of
      // "on" only because the folder began empty and earlier rounds flipped their switches back.
      const Look on{one.Button->Color, one.Label->Color};
      (popup->*one.Switch)();
      game.rt.Frame();
      const Look off{one.Button->Color, one.Label->Color};
      EXPECT_TRUE(far(on.Button, off.Button)) << one.Label->Text;
      EXPECT_TRUE(far(on.Words, off.Words)) << one.Label->Text;
      EXPECT_NE(one.Label->Text.find("OFF"), std::string::npos);
      // Kept until all the switches have been tried, so their off looks can be compared with each
      // other below.
      offs.push_back(off);
      (popup->*one.Switch)();
      game.rt.Frame();
      // Exact equality here, unlike the distance above: the look must return to the very same
      // colours, with nothing left over from being off.
      EXPECT_EQ(one.Button->Color, on.Button) << "back on, it looks on again";
      EXPECT_EQ(one.Label->Color, on.Words);
    }
    for (const Look& off : offs) {
      EXPECT_EQ(off.Button, offs.front().Button);
      EXPECT_EQ(off.Words, offs.front().Words);
    }
    // Closed again so that the two popups are not open together in the next round.
    popup->Close();
  }
}

TEST_F(SettingsPopupTest, VibrationOffKeepsTheDeviceStill) {
  Game game(folder);
  for (const bool on : {true, false}) {
    game.settings.SetVibration(on);
    // The log keeps growing, so each round counts from its own start: if the first takes the count
    // from 0 to 1, the second must leave it at 1.
    const std::size_t before = game.rt.Rt.GetLog().Count("Device: vibrate 25");
    GameClient::Vibrate(game.rt.Rt, GameClient::Cue::Pickup);
    EXPECT_EQ(game.rt.Rt.GetLog().Count("Device: vibrate 25"), before + (on ? 1u : 0u)) << on;
  }
}

// The M key and the switch are one silence: muted by the key, the popup says sound off, and the
// switch brings the sound back.
TEST_F(SettingsPopupTest, TheMKeysSilenceShowsAsSoundOff) {
  Game game(folder);
  auto& title = Instantiate<Voidrift::UI::Intro>(game.rt, GameClient::PrefabPath::UI_INTRO);
  game.rt.Frames(2);
  ASSERT_TRUE(game.rt.Press("OnClickSettings"));
  // The key comes while the popup is already open, so the label has to follow a change that its
  // own switch did not make.
  game.rt.Frame({TestRuntime::KeyDown("m")});
  game.rt.Frame();
  ASSERT_TRUE(game.Muted());
  EXPECT_NE(title.Settings->SoundLabel->Text.find("SOUND OFF"), std::string::npos);
  // One press must be enough: the switch turns the actual silence around, not a choice of its own
  // that might still say on.
  ASSERT_TRUE(game.rt.Press("OnClickSettingsSound"));
  EXPECT_FALSE(game.Muted());
}

TEST_F(SettingsPopupTest, HowToPlayFromThePauseShowsTheTeachingOverPlay) {
  Game game(folder);
  auto& screen = Instantiate<Voidrift::UI::Ingame>(game.rt, GameClient::PrefabPath::UI_INGAME);
  screen.StartRoutine(screen.OnEnter());
  game.rt.Frames(2);
  // Sends only the exit command, and no play state is here to answer it, so the next line closes
  // the box by hand. That leaves the first teaching out of the way before the pause popup is
  // opened.
  screen.OnClickTutorialExit();
  screen.CloseTutorialPopup();
  ASSERT_TRUE(game.rt.Press("OnClickOption"));
  ASSERT_TRUE(game.rt.Press("OnClickSettings"));
  ASSERT_TRUE(game.rt.Press("OnClickSettingsHowToPlay"));
  EXPECT_FALSE(screen.Settings->IsOpen());
  // One button has to undo two layers, the settings popup and the pause under it, or the teaching
  // would start over a stopped game.
  EXPECT_FALSE(screen.IsPaused());
  EXPECT_TRUE(screen.TutorialPopup->ActiveSelf());
  EXPECT_NE(screen.TutorialText->Text.find("LEFT"), std::string::npos) << "from its first step";
}

// From the title the teaching needs a game: one starts, and it teaches even if done before.
TEST_F(SettingsPopupTest, HowToPlayFromTheTitleStartsAGameThatTeaches) {
  Game game(folder);
  ASSERT_TRUE(game.storage.Write(Voidrift::UI::IngameTutorial::RECORD, "1\n"));
  // Makes sure the record written above really counts as done; otherwise the last check would hold
  // without the button doing anything.
  ASSERT_TRUE(Voidrift::UI::IngameTutorial::Remembered(game.rt.Rt));
  auto& title = Instantiate<Voidrift::UI::Intro>(game.rt, GameClient::PrefabPath::UI_INTRO);
  std::vector<std::string> commands;
  title.BtnDelegate += GameClient::Callback<std::string>::Named(
      "record", [&](const std::string& command) { commands.push_back(command); });
  game.rt.Frames(2);
  ASSERT_TRUE(game.rt.Press("OnClickSettings"));
  ASSERT_TRUE(game.rt.Press("OnClickSettingsHowToPlay"));
  // No client runs here, so the command is only recorded. It is the same one the title's start
  // button sends.
  EXPECT_EQ(commands, std::vector<std::string>{"IntroStart"});
  // The record was written before, yet it no longer counts, so the game that starts will teach
  // again.
  EXPECT_FALSE(Voidrift::UI::IngameTutorial::Remembered(game.rt.Rt));
}

}  // namespace
}  // namespace ScreensTest
