/*
 * Checks easing curves against values worked out by hand, against their own symmetry and beyond
 * the ends of the unit range, and then the lookup of a curve by name.
 */
#include "engine/tween/Easing.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Ease Curve;
  float At0, At25, At50, At100;
};

// The middle values follow from the formulas: InOutSine at 0.25 is (1 - cos(pi / 4)) / 2 =
// 0.1464466, and OutQuart at 0.25 is 1 - 0.75^4 = 0.68359375.
TEST(EasingTest, CurvesGiveTheirValuesAtFixedPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.f, 0.25f, 0.5f, 1.f},
      {Ease::InOutSine, 0.f, 0.1464466f, 0.5f, 1.f},
      {Ease::InQuad, 0.f, 0.0625f, 0.25f, 1.f},
      {Ease::OutQuart, 0.f, 0.68359375f, 0.9375f, 1.f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Curve));
    EXPECT_NEAR(Evaluate(c.Curve, 0.f), c.At0, 1e-6f);
    EXPECT_NEAR(Evaluate(c.Curve, 0.25f), c.At25, 1e-6f);
    EXPECT_NEAR(Evaluate(c.Curve, 0.5f), c.At50, 1e-6f);
    EXPECT_NEAR(Evaluate(c.Curve, 1.f), c.At100, 1e-6f);
  }
}

TEST(EasingTest, InOutCurvesAreSymmetricAndOutCurvesMirrorInCurves) {
  const float t = 0.3f;
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, t), 1.f - Evaluate(Ease::InOutCubic, 1.f - t), 1e-6f);
  // The first half of the curve is 8t^4, which gives 0.03125 here.
  EXPECT_NEAR(Evaluate(Ease::InOutQuart, 0.25f), 8.f * 0.25f * 0.25f * 0.25f * 0.25f, 1e-6f);
  // An out curve is its in curve turned about the centre: out(t) = 1 - in(1 - t).
  EXPECT_NEAR(Evaluate(Ease::OutSine, t), 1.f - Evaluate(Ease::InSine, 1.f - t), 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

// Without the clamp OutQuart at -1 would be 1 - 2^4 = -15, and InQuad at 2 would be 4.
TEST(EasingTest, TimeOutsideTheUnitRangeIsClamped) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuart, -1.f), 0.f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 2.f), 1.f);
}

TEST(EasingTest, ParsesNamesAndRejectsUnknownOnes) {
  EXPECT_EQ(ParseEase("linear"), Ease::Linear);
  EXPECT_EQ(ParseEase("inOutSine"), Ease::InOutSine);
  EXPECT_EQ(ParseEase("inQuad"), Ease::InQuad);
  EXPECT_EQ(ParseEase("outQuart"), Ease::OutQuart);
  // Caught by hand because the message has to name the rejected curve.
  try {
    ParseEase("outBounce");
    FAIL() << "an unknown name was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("outBounce"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
