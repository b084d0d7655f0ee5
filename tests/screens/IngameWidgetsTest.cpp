#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Callback.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "screens/Ingame.h"
#include "screens/Intro.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using Voidrift::UI::Ingame;

class IngameWidgetsTest : public ::testing::Test {
 protected:
  IngameWidgetsTest() : screen(Instantiate<Ingame>(rt, GameClient::PrefabPath::UI_INGAME)) {
    screen.BtnDelegate += GameClient::Callback<std::string>::Named(
        "record", [this](const std::string& command) { commands.push_back(command); });
  }

  // Starts the enter routine and gives it two frames. A test that raises air events calls this
  // first, since earlier events leave the gauge unchanged.
  void Enter() {
    engine::RoutineHandle enter = screen.StartRoutine(screen.OnEnter());
    rt.Frames(2);
    ASSERT_TRUE(enter.IsDone());
  }
  void RaiseAir(int value) {
    GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::AIRVALUE_CHANGE, value);
  }

  TestRuntime rt{ScreenSetup()};
  Ingame& screen;
  std::vector<std::string> commands;
};

TEST_F(IngameWidgetsTest, TheAirGaugeShowsNoNegativeNumberButFillsFromTheRawValue) {
  Enter();
  // Each pair is the raw value and the number shown: -3 shows as 0, while 120, above the full 90,
  // is shown as it is.
  const std::vector<std::pair<int, std::string>> cases = {
      {90, "90"}, {45, "45"}, {0, "0"}, {-3, "0"}, {120, "120"}};
  for (const auto& [value, shown] : cases) {
    RaiseAir(value);
    EXPECT_EQ(screen.AirGaugeText->Text, shown) << value;
    // The fill is the raw value over 90 with no limit at either end: 45 gives 0.5, -3 gives about
    // -0.033 and 120 about 1.33.
    EXPECT_FLOAT_EQ(screen.AirGaugeBar->FillAmount, static_cast<float>(value) / 90.0f) << value;
  }
}

// Only canisters refill the air, and nothing else said so: the first time the air falls under
// two thirds (60 of 90), a line says it, until a canister is taken or its time is up; once a game.
TEST_F(IngameWidgetsTest, TheCanisterHintComesOnceAsTheAirFallsUnderTwoThirds) {
  using Voidrift::UI::IngameAirGauge;
  Enter();
  ASSERT_TRUE(screen.AirHint);
  const auto hintShown = [this] { return screen.AirHint->ActiveSelf(); };
  RaiseAir(60);
  EXPECT_FALSE(hintShown());
  RaiseAir(59);
  EXPECT_TRUE(hintShown());
  screen.Tick(IngameAirGauge::kHintSeconds - 0.5f);
  EXPECT_TRUE(hintShown());
  screen.Tick(1.0f);
  EXPECT_FALSE(hintShown());
  RaiseAir(89);
  RaiseAir(30);
  EXPECT_FALSE(hintShown()) << "said once a game";

  // A canister taken while it shows is the hint done.
  Ingame& next = Instantiate<Ingame>(rt, GameClient::PrefabPath::UI_INGAME);
  engine::RoutineHandle enter = next.StartRoutine(next.OnEnter());
  rt.Frames(2);
  ASSERT_TRUE(enter.IsDone());
  RaiseAir(55);
  ASSERT_TRUE(next.AirHint->ActiveSelf());
  RaiseAir(89);
  EXPECT_FALSE(next.AirHint->ActiveSelf());
}

TEST_F(IngameWidgetsTest, TheGaugeListensFromTheEndOfEnterUntilExit) {
  RaiseAir(30);
  EXPECT_EQ(screen.AirGaugeText->Text, "90");  // the template's, before the screen entered
  Enter();
  RaiseAir(30);
  EXPECT_EQ(screen.AirGaugeText->Text, "30");
  engine::RoutineHandle exit = screen.StartRoutine(screen.OnExit());
  rt.Frames(2);
  ASSERT_TRUE(exit.IsDone());
  RaiseAir(10);
  EXPECT_EQ(screen.AirGaugeText->Text, "30");
  screen.RedArrow->GetGameObject().SetActive(true);
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::INDICATOR_EVENT,
                                                   GameClient::EUnitType::Ann);
  EXPECT_TRUE(screen.RedArrow->GetGameObject().ActiveSelf());
}

// While play is being built no arrow shows at the template's place, pointing at nothing.
TEST_F(IngameWidgetsTest, NothingIsPointedAtBeforePlayIsBuilt) {
  rt.Frame();
  for (const auto* arrow :
       {&screen.WhiteArrow, &screen.GreenArrow, &screen.RedArrow, &screen.BlueArrow})
    EXPECT_FALSE((*arrow)->GetGameObject().ActiveInHierarchy());
}

TEST_F(IngameWidgetsTest, TheTutorialIsShownFirstAndItsExitButtonSendsTheCommand) {
  rt.Frame();
  // The popup is up after one plain frame, without the enter routine having run.
  ASSERT_TRUE(screen.TutorialPopup->ActiveSelf());
  ASSERT_TRUE(rt.Press("OnClickTutorialExit"));
  EXPECT_EQ(commands, (std::vector<std::string>{"IngameTutorialExit"}));
  EXPECT_EQ(rt.Rt.GetLog().Count("On Click Tutorial Exit ! "), 1u);
  // Closing is the play state's answer to the command.
  EXPECT_TRUE(screen.TutorialPopup->ActiveSelf());
  screen.CloseTutorialPopup();
  EXPECT_FALSE(screen.TutorialPopup->ActiveSelf());
  // Press returns false when the button cannot be reached, which here shows that closing the popup
  // took its button away too.
  EXPECT_FALSE(rt.Press("OnClickTutorialExit"));
}

TEST_F(IngameWidgetsTest, TheOptionButtonOpensThePausePopupAndResumeClosesIt) {
  rt.Frame();
  screen.CloseTutorialPopup();
  ASSERT_FALSE(screen.Popup->ActiveSelf());
  EXPECT_FALSE(rt.Press("OnClickResume"));  // its button is inside the hidden popup

  ASSERT_TRUE(rt.Press("OnClickOption"));
  EXPECT_TRUE(screen.Popup->ActiveSelf());
  EXPECT_TRUE(rt.Rt.GetLog().Contains("OnClick Option !"));
  ASSERT_TRUE(rt.Press("OnClickResume"));
  EXPECT_FALSE(screen.Popup->ActiveSelf());
  EXPECT_TRUE(rt.Rt.GetLog().Contains("OnClick Resume !"));
  // The play state stops play's time between the two.
  EXPECT_EQ(commands, (std::vector<std::string>{"IngameOption", "IngameResume"}));
}

TEST_F(IngameWidgetsTest, TheQuitButtonRequestsTheTitle) {
  AddClientAndRig(rt.Rt);
  rt.Frames(3);  // the client's own first switch to the title has ended
  ASSERT_EQ(Transits(rt, "Intro", true), 1);
  // The title's own screen lies over this one; out of the way, the taps reach the display.
  rt.Rt.GetScene().FindComponent<Voidrift::UI::Intro>()->GetGameObject().SetActive(false);
  screen.CloseTutorialPopup();
  ASSERT_TRUE(rt.Press("OnClickOption"));
  ASSERT_TRUE(rt.Press("OnClickQuit"));
  EXPECT_EQ(Transits(rt, "Intro", true), 1) << "quit asks first";
  ASSERT_TRUE(rt.Press("OnClickQuitYes"));
  EXPECT_EQ(rt.Rt.GetLog().Count("OnClick Quit !"), 1u);
  EXPECT_EQ(Transits(rt, "Intro", true), 2);
  EXPECT_EQ(commands, std::vector<std::string>{"IngameOption"});
}

}  // namespace
}  // namespace ScreensTest
