// Esc: on the title it asks whether to quit; in play it opens the pause popup like the option
// button; over either, it closes the popup on top, as "no" would.

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "screens/Ingame.h"
#include "screens/Intro.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

engine::InputEvent Key(engine::InputEvent::Kind kind, const std::string& name) {
  engine::InputEvent event{};
  event.Type = kind;
  event.Key = name;
  return event;
}

// Down in one frame, up in the next.
void PressEscape(TestRuntime& rt) {
  rt.Frame({Key(engine::InputEvent::Kind::KeyDown, "escape")});
  rt.Frame({Key(engine::InputEvent::Kind::KeyUp, "escape")});
}

TEST(EscapeKey, AsksOnTheTitleAndOnlyYesQuits) {
  TestRuntime rt{ScreenSetup()};
  auto& title = Instantiate<Voidrift::UI::Intro>(rt, "UI/UI_Intro");
  rt.Frames(2);
  ASSERT_TRUE(title.Quit);
  EXPECT_FALSE(title.Quit->IsAsking());
  PressEscape(rt);
  EXPECT_TRUE(title.Quit->IsAsking());
  EXPECT_FALSE(rt.Rt.QuitRequested());
  // Esc again is no, as is the no button: back on the title, START reachable.
  PressEscape(rt);
  EXPECT_FALSE(title.Quit->IsAsking());
  PressEscape(rt);
  ASSERT_TRUE(rt.Press("OnClickQuitNo"));
  EXPECT_FALSE(title.Quit->IsAsking());
  EXPECT_FALSE(rt.Rt.QuitRequested());
  EXPECT_TRUE(rt.Rt.Find<engine::UiSystem>()->CanPress("OnClickStart"));

  PressEscape(rt);
  EXPECT_FALSE(rt.Rt.Find<engine::UiSystem>()->CanPress("OnClickStart"))
      << "the question lies over the title";
  ASSERT_TRUE(rt.Press("OnClickQuitYes"));
  EXPECT_TRUE(rt.Rt.QuitRequested());
}

// Over the pause popup, Esc closes the question or the settings, and the game stays paused.
TEST(EscapeKey, ClosesWhatLiesOverThePausePopup) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<Voidrift::UI::Ingame>(rt, "UI/UI_Ingame");
  rt.Frames(2);
  screen.CloseTutorialPopup();
  PressEscape(rt);
  ASSERT_TRUE(screen.IsPaused());
  for (const char* opener : {"OnClickQuit", "OnClickSettings"}) {
    ASSERT_TRUE(rt.Press(opener)) << opener;
    EXPECT_FALSE(rt.Rt.Find<engine::UiSystem>()->CanPress("OnClickResume")) << opener;
    PressEscape(rt);
    EXPECT_FALSE(screen.Quit->IsAsking()) << opener;
    EXPECT_FALSE(screen.Settings->IsOpen()) << opener;
    EXPECT_TRUE(screen.IsPaused()) << opener;
  }
  EXPECT_EQ(rt.Rt.GetLog().Count("OnClick Quit !"), 0u);
}

TEST(EscapeKey, OpensThePausePopupInPlayAndNothingElse) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<Voidrift::UI::Ingame>(rt, "UI/UI_Ingame");
  rt.Frames(2);
  screen.CloseTutorialPopup();
  ASSERT_TRUE(screen.Popup);
  EXPECT_FALSE(screen.Popup->ActiveSelf());
  rt.Frame({Key(engine::InputEvent::Kind::KeyDown, "escape")});
  EXPECT_TRUE(screen.Popup->ActiveSelf());
  EXPECT_EQ(rt.Rt.GetLog().Count("OnClick Option !"), 1u);
  EXPECT_FALSE(rt.Rt.QuitRequested());
  rt.Frame();  // held, not pressed again
  EXPECT_EQ(rt.Rt.GetLog().Count("OnClick Option !"), 1u);
}

// Esc stands for the pause button, so it does nothing while the tutorial covers that button.
// The teaching's box leaves the pause button free: Esc pauses while it teaches, as after.
TEST(EscapeKey, PausesWhileTheTeachingBoxIsUp) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<Voidrift::UI::Ingame>(rt, "UI/UI_Ingame");
  rt.Frames(2);
  ASSERT_TRUE(screen.TutorialPopup->ActiveSelf());
  rt.Frame({Key(engine::InputEvent::Kind::KeyDown, "escape")});
  EXPECT_TRUE(screen.Popup->ActiveSelf());
  EXPECT_EQ(rt.Rt.GetLog().Count("OnClick Option !"), 1u);
}

}  // namespace
}  // namespace ScreensTest
