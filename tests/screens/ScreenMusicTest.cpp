// Each screen that has music plays it by itself: its Engine is a looping source that sounds once
// the screen is up.

#include <gtest/gtest.h>

#include "screens/AbstractUI.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

class ScreenMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenMusic, PlaysALoopOnItsOwn) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<Voidrift::UI::AbstractUI>(rt, GetParam());
  rt.Frames(2);
  ASSERT_TRUE(screen.Engine) << GetParam() << " has no music source";
  EXPECT_TRUE(screen.Engine->Loop);
  EXPECT_TRUE(screen.Engine->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenMusic,
                         ::testing::Values("UI/UI_Intro", "UI/UI_Credit", "UI/UI_Ingame"),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace ScreensTest
