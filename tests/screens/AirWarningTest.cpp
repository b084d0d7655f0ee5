#include "screens/AirWarning.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "screens/ingame/IngameAirGauge.h"

namespace ScreensTest {
namespace {

using Voidrift::UI::AirWarning;

constexpr float kFull = 90.0f;
constexpr float kFrame = 1.0f / 60.0f;

// Beeps in `seconds` of play at a steady air value.
int BeepsAt(int air, float seconds) {
  AirWarning warning(kFull);
  warning.Read(air);
  int beeps = 0;
  for (float t = 0.0f; t < seconds; t += kFrame) beeps += warning.Advance(kFrame) ? 1 : 0;
  return beeps;
}

TEST(AirWarningTest, TheGaugeColourFollowsTheLevel) {
  const struct {
    int Air;
    glm::vec4 Colour;
  } cases[] = {
      {90, AirWarning::kNormal},
      {23, AirWarning::kNormal},  // 23 / 90 is just over a quarter
      {22, AirWarning::kAmber},
      {9, AirWarning::kAmber},  // exactly a tenth is not under it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Air);
    AirWarning warning(kFull);
    warning.Read(c.Air);
    warning.Advance(kFrame);
    EXPECT_EQ(warning.GaugeColor(), c.Colour);
  }
  // Under a tenth: red, at full strength on a beep, dimmer between.
  AirWarning warning(kFull);
  warning.Read(8);
  ASSERT_TRUE(warning.Advance(kFrame));
  EXPECT_EQ(warning.GaugeColor(), AirWarning::kRed);
  for (int i = 0; i < 20; ++i) warning.Advance(kFrame);
  EXPECT_LT(warning.GaugeColor().r, AirWarning::kRed.r);
  EXPECT_GT(warning.GaugeColor().r, AirWarning::kRed.g);
}

// The red edges glow behind the number: at any moment of a beat, down to 0, it stays light
// (the dark red it once took there could not be read).
TEST(AirWarningTest, TheLowAirNumberStaysLightOnTheRedGlow) {
  for (const int air : {8, 4, 1, 0}) {
    SCOPED_TRACE(air);
    AirWarning warning(kFull);
    warning.Read(air);
    for (int frame = 0; frame < 120; ++frame) {
      warning.Advance(kFrame);
      const glm::vec4 number = warning.NumberColor();
      EXPECT_GE(std::min(number.g, number.b), 0.75f);
      EXPECT_GE(number.r, 0.95f);
    }
  }
  AirWarning calm(kFull);
  calm.Read(60);
  calm.Advance(kFrame);
  EXPECT_EQ(calm.NumberColor(), glm::vec4(1.0f));
}

TEST(AirWarningTest, TheAlarmQuickensAsTheAirFalls) {
  EXPECT_EQ(BeepsAt(23, 10.0f), 0);
  const int amber = BeepsAt(20, 10.0f);
  const int low = BeepsAt(8, 10.0f);
  const int last = BeepsAt(1, 10.0f);
  EXPECT_GE(amber, 7);
  EXPECT_GT(low, amber);
  EXPECT_GT(last, low);
  EXPECT_LE(last, 26);
  // Out of air the game is over: no more alarm.
  EXPECT_EQ(BeepsAt(0, 10.0f), 0);
  EXPECT_EQ(BeepsAt(-4, 10.0f), 0);
}

TEST(AirWarningTest, TheVignetteGrowsUnderAQuarter) {
  AirWarning warning(kFull);
  warning.Read(30);
  warning.Advance(kFrame);
  EXPECT_EQ(warning.VignetteStrength(), 0.0f);
  warning.Read(20);
  warning.Advance(kFrame);
  const float amber = warning.VignetteStrength();
  warning.Read(12);
  warning.Advance(kFrame);
  EXPECT_GT(amber, 0.0f);
  EXPECT_GT(warning.VignetteStrength(), amber);
  EXPECT_LE(warning.VignetteStrength(), 1.0f);
}

TEST(AirWarningTest, ARefillFlashesAndFloatsItsAmountOnce) {
  AirWarning warning(kFull);
  EXPECT_EQ(warning.Read(40), 0);  // the first reading is no refill
  EXPECT_LT(warning.FloatProgress(), 0.0f);
  EXPECT_EQ(warning.Read(39), 0);
  EXPECT_EQ(warning.Read(90), 51);
  EXPECT_EQ(warning.FloatAmount(), 51);
  EXPECT_EQ(warning.GaugeColor(), glm::vec4(1.0f));
  warning.Advance(0.25f);
  EXPECT_GT(warning.FloatProgress(), 0.2f);
  EXPECT_NE(warning.GaugeColor(), glm::vec4(1.0f));
  warning.Advance(0.3f);
  EXPECT_EQ(warning.GaugeColor(), AirWarning::kNormal);
  warning.Advance(0.5f);
  EXPECT_LT(warning.FloatProgress(), 0.0f);
}

// A second canister while the first figure floats: the figure is what the gauge gained in all
// (49 -> 89 read "+1" when the second, touched at 88, replaced it).
TEST(AirWarningTest, TheFloatingFigureIsWhatTheGaugeGained) {
  AirWarning warning(kFull);
  warning.Read(49);
  EXPECT_EQ(warning.Read(89), 40);
  warning.Advance(0.3f);
  EXPECT_EQ(warning.Read(88), 0);
  EXPECT_EQ(warning.Read(89), 40);
  EXPECT_EQ(warning.FloatAmount(), 40);
  // Once the figure is gone, a new rise counts from where the gauge stood.
  warning.Advance(AirWarning::kFloatSeconds + 0.1f);
  warning.Read(70);
  EXPECT_EQ(warning.Read(89), 19);
}

TEST(AirWarningTest, TheRefillCaptionSaysAir) {
  EXPECT_EQ(Voidrift::UI::RefillCaption(40), "+40 산소 · AIR");
}

}  // namespace
}  // namespace ScreensTest
