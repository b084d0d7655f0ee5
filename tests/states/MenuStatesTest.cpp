// The title and credits states over the shipped data: their screens, their commands and the
// frames a switch away from them takes.

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Runtime.h"
#include "framework/CameraManager.h"
#include "framework/SceneGenerator.h"
#include "screens/Credit.h"
#include "screens/Intro.h"
#include "states/Credit.h"
#include "states/Intro.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::SceneName;
using VoidriftTest::Client;
using VoidriftTest::Current;
using VoidriftTest::GameSetup;
using VoidriftTest::Raised;
using VoidriftTest::Start;
using VoidriftTest::StepUntilCurrent;
using VoidriftTest::TestRuntime;
using VoidriftTest::Transits;

// The title screen, writing each tick it gets to the trace.
class RecordingTitleScreen : public Voidrift::UI::Intro {
 public:
  void Tick(float delta) override {
    GetRuntime().GetTrace().Write({{"type", "title_tick"}, {"delta", delta}});
    Voidrift::UI::Intro::Tick(delta);
  }
};

class MenuStatesTest : public ::testing::Test {
 protected:
  MenuStatesTest() {
    game.Rt.Registry().Register<RecordingTitleScreen>("Voidrift.UI.Intro");
    Start(game);
  }

  TestRuntime game{GameSetup(5)};
};

TEST_F(MenuStatesTest, TitleScreenIsTickedEveryFrameWithTheFrameTime) {
  StepUntilCurrent<GameState::Intro>(game);
  const std::size_t before = game.Records("title_tick").size();
  game.Frames(5);
  const auto ticks = game.Records("title_tick");
  ASSERT_EQ(ticks.size(), before + 5);
  for (std::size_t i = before; i < ticks.size(); ++i)
    EXPECT_FLOAT_EQ(ticks[i]["delta"].get<float>(), VoidriftTest::kFrame);
}

// The start button destroys the title in the press; the title stays current for one more frame,
// whose tick finds no screen, and the opening is current from the frame after the press.
TEST_F(MenuStatesTest, AfterStartTheTitleIsTickedOnceMoreAndThatTickDoesNothing) {
  GameState::Intro& title = StepUntilCurrent<GameState::Intro>(game);
  engine::Ref<GameState::Intro> titleRef = engine::RefTo(title);
  engine::Ref<Voidrift::UI::Intro> screen = engine::RefTo(game.One<Voidrift::UI::Intro>());

  ASSERT_TRUE(game.Press("OnClickStart"));
  const std::uint64_t pressFrame = game.FrameNumber();
  EXPECT_EQ(Transits(game, "Display", true), 1);
  EXPECT_FALSE(titleRef);
  EXPECT_FALSE(screen);
  EXPECT_EQ(Current<GameState::Intro>(), &title);
  const std::size_t ticksAtPress = game.Records("title_tick").size();

  game.Frame();
  EXPECT_EQ(game.Records("title_tick").size(), ticksAtPress);
  const auto states = game.Records("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back()["state"], "Display");
  EXPECT_EQ(states.back()["frame"], pressFrame + 1);
  EXPECT_EQ(Current<GameState::Intro>(), nullptr);
  EXPECT_EQ(Transits(game, "Display", true), 1);
}

TEST_F(MenuStatesTest, TitleToCreditsToTitleBuildsANewTitle) {
  GameState::Intro& first = StepUntilCurrent<GameState::Intro>(game);
  engine::Ref<GameState::Intro> firstState = engine::RefTo(first);
  engine::Ref<Voidrift::UI::Intro> firstScreen = engine::RefTo(game.One<Voidrift::UI::Intro>());

  ASSERT_TRUE(game.Press("OnClickGo2Credit"));
  StepUntilCurrent<GameState::Credit>(game);
  EXPECT_TRUE(game.All<Voidrift::UI::Intro>().empty());
  ASSERT_EQ(game.All<Voidrift::UI::Credit>().size(), 1u);
  ASSERT_TRUE(game.Press("OnClickMainMenu"));
  GameState::Intro& second = StepUntilCurrent<GameState::Intro>(game);

  EXPECT_NE(&second, &first);
  EXPECT_FALSE(firstState);
  EXPECT_FALSE(firstScreen);
  EXPECT_TRUE(second.IsAlive());
  EXPECT_EQ(game.All<Voidrift::UI::Intro>().size(), 1u);
  EXPECT_TRUE(game.All<Voidrift::UI::Credit>().empty());
  // The new title's own object and its screen, and nothing of the credits.
  EXPECT_EQ(GameClient::SceneGenerator::LevelObjectCount(), 2u);
  EXPECT_EQ(second.GetGameObject().Name(), "Intro");
}

// Whatever a cutscene left of the camera (a narrow view, no background, no following), the menus
// come up with the first scene's settings.
TEST_F(MenuStatesTest, EnteringTheCreditsOrTheTitleGivesTheCameraItsDefaults) {
  StepUntilCurrent<GameState::Intro>(game);
  GameClient::CameraManager& rig = *GameClient::CameraManager::Instance();
  const struct {
    const char* press;
    const char* state;
  } cases[] = {{"OnClickGo2Credit", "Credit"}, {"OnClickMainMenu", "Intro"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    rig.SetFov(11.0f);
    rig.Background->SetActive(false);
    rig.EnableUpdate = false;
    ASSERT_TRUE(game.Press(c.press));
    game.Frame();
    ASSERT_EQ(game.Records("state").back()["state"], c.state);
    EXPECT_EQ(rig.MainCamera->FieldOfView, 60.0f);
    EXPECT_TRUE(rig.Background->ActiveSelf());
    EXPECT_TRUE(rig.EnableUpdate);
  }
}

// Each command is sent through the state's own screen, in a fresh game.
TEST(MenuStatesCommands, OnlyTheStatesOwnCommandsInTheirExactCaseSwitch) {
  const struct {
    SceneName state;
    std::string command;
    const char* switchesTo;  // nullptr: nothing happens
  } cases[] = {
      {SceneName::Intro, "IntroStart", "Display"}, {SceneName::Intro, "Go2Credit", "Credit"},
      {SceneName::Intro, "Go2MainMenu", nullptr},  {SceneName::Intro, "introstart", nullptr},
      {SceneName::Intro, "INTROSTART", nullptr},   {SceneName::Intro, "", nullptr},
      {SceneName::Credit, "Go2MainMenu", "Intro"}, {SceneName::Credit, "IntroStart", nullptr},
      {SceneName::Credit, "Go2Credit", nullptr},   {SceneName::Credit, "go2mainmenu", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(GameClient::SceneNameText(c.state) + " gets \"" + c.command + "\"");
    TestRuntime game{GameSetup(5)};
    Start(game, c.state);
    game.Frames(2);
    std::vector<Voidrift::UI::AbstractUI*> screens = game.All<Voidrift::UI::AbstractUI>();
    ASSERT_EQ(screens.size(), 1u);
    const std::size_t transitsBefore = game.Records("transit").size();
    screens.front()->BtnDelegate.Invoke(c.command);
    const auto transits = game.Records("transit");
    if (!c.switchesTo) {
      EXPECT_EQ(transits.size(), transitsBefore);
      EXPECT_TRUE(screens.front()->IsAlive());
      continue;
    }
    ASSERT_EQ(transits.size(), transitsBefore + 1);
    EXPECT_EQ(transits.back()["to"], c.switchesTo);
    EXPECT_EQ(transits.back()["accepted"], true);
    game.Frame();
    EXPECT_EQ(game.Records("state").back()["state"], c.switchesTo);
  }
}

}  // namespace
