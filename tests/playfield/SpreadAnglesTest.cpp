/*
 * Checks DrawSpreadAngles, which draws a list of angles from a generator, a count and a spread
 * rule, and SpreadDirection, which turns an angle in degrees into a direction in the xy plane. The
 * angle tests look first at the bounds on the start and the steps, then replay the same draws by
 * hand from an equally seeded generator. Generators are built inside the tests from fixed seeds,
 * so a failure repeats.
 */
#include "playfield/SpreadAngles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Random.h"

namespace {

struct Case {
  const char* name;
  int count;
  SpreadRule rule;
};

const Case kCases[] = {
    {"crew", 3, CREW_SPREAD},
    {"ten ship parts", 10, SHIP_PART_SPREAD},
    {"twelve ship parts", 12, SHIP_PART_SPREAD},
};

TEST(SpreadAnglesTest, OneAnglePerCountStartingInTheFirstStepThenSteppingWithJitter) {
  for (const Case& c : kCases) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      engine::Random random(seed);
      const std::vector<float> angles = DrawSpreadAngles(random, c.count, c.rule);
      ASSERT_EQ(angles.size(), static_cast<std::size_t>(c.count));
      EXPECT_GE(angles[0], 0.0f);
      EXPECT_LE(angles[0], c.rule.Step);
      for (std::size_t i = 1; i < angles.size(); ++i) {
        // The angles are not wrapped into one turn, so the plain difference is the step. The extra
        // 1e-3 absorbs float rounding.
        const float step = angles[i] - angles[i - 1];
        EXPECT_GE(step, c.rule.Step - c.rule.Jitter - 1e-3f) << "angle " << i;
        EXPECT_LE(step, c.rule.Step + c.rule.Jitter + 1e-3f) << "angle " << i;
      }
    }
  }
}

// The start, then one jitter per further angle, nothing else: whoever draws next from the same
// generator gets the same number as after a replay of exactly those draws.
TEST(SpreadAnglesTest, DrawsTheStartThenEachJitterInOrderAndNothingMore) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::Random random(42);
    const std::vector<float> angles = DrawSpreadAngles(random, c.count, c.rule);

    engine::Random replay(42);
    float expected = replay.Range(0.0f, c.rule.Step);
    EXPECT_EQ(angles[0], expected);
    for (int i = 1; i < c.count; ++i) {
      // Added in this order because the comparison is exact: another order of sums could round
      // differently.
      expected = expected + c.rule.Step + replay.Range(-c.rule.Jitter, c.rule.Jitter);
      EXPECT_EQ(angles[i], expected) << "angle " << i;
    }
    EXPECT_EQ(random.Range(0.0f, 1.0f), replay.Range(0.0f, 1.0f));
  }
}

TEST(SpreadAnglesTest, SameSeedSameAnglesOtherSeedOtherAngles) {
  engine::Random first(9), second(9), other(10);
  const auto a = DrawSpreadAngles(first, 10, SHIP_PART_SPREAD);
  EXPECT_EQ(a, DrawSpreadAngles(second, 10, SHIP_PART_SPREAD));
  EXPECT_NE(a, DrawSpreadAngles(other, 10, SHIP_PART_SPREAD));
}

TEST(SpreadAnglesTest, NoCountNoAnglesAndNoDraws) {
  for (int count : {0, -3}) {
    // Equal seeds, so an equal next number shows that a zero or negative count took no draw.
    engine::Random random(5), untouched(5);
    EXPECT_TRUE(DrawSpreadAngles(random, count, CREW_SPREAD).empty());
    EXPECT_EQ(random.Range(0.0f, 1.0f), untouched.Range(0.0f, 1.0f));
  }
}

TEST(SpreadAnglesTest, DirectionIsCounterClockwiseFromPlusXInThePlane) {
  const struct {
    float degrees;
    glm::vec3 direction;
  } rows[] = {{0, {1, 0, 0}},
              {90, {0, 1, 0}},
              {180, {-1, 0, 0}},
              {-90, {0, -1, 0}},
              {450, {0, 1, 0}}};  // not wrapped: past 360 it goes round again
  for (const auto& row : rows) {
    SCOPED_TRACE(row.degrees);
    const glm::vec3 d = SpreadDirection(row.degrees);
    // Float sine and cosine miss 0 slightly at right angles, so x and y get a tolerance.
    EXPECT_NEAR(d.x, row.direction.x, 1e-6f);
    EXPECT_NEAR(d.y, row.direction.y, 1e-6f);
    EXPECT_EQ(d.z, 0.0f);
  }
}

}  // namespace
