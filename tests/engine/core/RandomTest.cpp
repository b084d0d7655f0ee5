/*
 * Checks the ends of the random ranges and that a seed fixes the sequence. Float ranges include
 * both ends, while integer ranges leave out the top. Fixed seeds make the draws the same on every
 * run, so a failure can be repeated.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomTest, AFloatRangeIncludesBothEnds) {
  Random random(7);
  // Two neighbouring floats: a closed range must give both.
  const float low = 1.0f;
  const float high = std::nextafter(low, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(random.Range(low, high));
  EXPECT_EQ(seen, (std::set<float>{low, high}));
  for (int i = 0; i < 1000; ++i) {
    const float value = random.Range(-3.0f, 5.0f);
    EXPECT_GE(value, -3.0f);
    EXPECT_LE(value, 5.0f);
  }
}

TEST(RandomTest, AnIntRangeLeavesOutItsTop) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(random.Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
  EXPECT_EQ(random.Range(5, 6), 5);
  // An empty range gives back its low end.
  EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  auto draw = [](std::uint64_t seed) {
    Random random(seed);
    std::vector<float> values;
    // Each value sums a float draw and an integer draw, so a difference in either kind shows.
    for (int i = 0; i < 20; ++i) values.push_back(random.Range(0.0f, 1.0f) + random.Range(0, 100));
    return values;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  Random reseeded(1);
  // Moves the generator on first, so Seed has to replace a state already in use.
  reseeded.Range(0, 10);
  reseeded.Seed(42);
  Random fresh(42);
  EXPECT_EQ(reseeded.Range(0.0f, 1.0f), fresh.Range(0.0f, 1.0f));
}

}  // namespace
}  // namespace engine
