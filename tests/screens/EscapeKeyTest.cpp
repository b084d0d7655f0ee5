// Esc: on the title it quits; in play it opens the pause popup like the option button.

#include <gtest/gtest.h>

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

TEST(EscapeKey, QuitsFromTheTitle) {
  TestRuntime rt{ScreenSetup()};
  Instantiate<Voidrift::UI::Intro>(rt, "UI/UI_Intro");
  rt.Frames(2);
  EXPECT_FALSE(rt.Rt.QuitRequested());
  rt.Frame({Key(engine::InputEvent::Kind::KeyDown, "escape")});
  EXPECT_TRUE(rt.Rt.QuitRequested());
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
