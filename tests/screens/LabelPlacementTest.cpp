/*
 * Checks two functions that move a label box off the obstacle boxes in its way, by plain geometry
 * with no runtime behind them. Each test runs a table of layouts around the same 10 by 10 label.
 * SlideClear may go as far as it needs, while SlideWithin is given a limit and may have to settle
 * for a partly covered place.
 */
#include "screens/LabelPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Voidrift::UI::LabelBox;
using Voidrift::UI::SlideClear;
using Voidrift::UI::SlideWithin;

TEST(LabelPlacement, SlidesTheLeastDistanceAlongItsDirectionThatClearsEveryObstacle) {
  const LabelBox label{{0, 0}, {10, 10}};
  const struct {
    const char* name;
    glm::vec2 direction;
    std::vector<LabelBox> obstacles;
    // The directions have length 1, so this is a distance: a box from y 4 up needs 10 - 4 = 6
    // down, and on the diagonal y clears after 5 / 0.8 = 6.25, well before x does.
    float slide;
  } cases[] = {
      {"nothing in the way", {0, -1}, {}, 0.0f},
      {"clear already", {0, -1}, {{{20, 0}, {30, 10}}}, 0.0f},
      {"only touching", {0, -1}, {{{10, 0}, {20, 10}}}, 0.0f},
      {"down out of an overlap", {0, -1}, {{{-5, 4}, {15, 30}}}, 6.0f},
      {"down past a box below it", {0, -1}, {{{-5, -5}, {15, 5}}}, 15.0f},
      {"sideways", {1, 0}, {{{5, -2}, {8, 12}}}, 8.0f},
      {"on the diagonal, freed by the first axis to clear",
       {0.6f, -0.8f},
       {{{5, 5}, {40, 40}}},
       6.25f},
      {"out of one straight into the next",
       {0, -1},
       {{{0, 5}, {10, 20}}, {{0, -12}, {10, -3}}},
       22.0f},
      {"a gap too narrow to stop in", {0, -1}, {{{0, 5}, {10, 20}}, {{0, -11}, {10, -4}}}, 21.0f},
      {"a gap wide enough to stop in", {0, -1}, {{{0, 5}, {10, 20}}, {{0, -30}, {10, -15}}}, 5.0f},
      {"an obstacle left behind does not pull it back", {0, -1}, {{{0, 20}, {10, 30}}}, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SlideClear(label, c.direction, c.obstacles), c.slide, 1e-4f) << c.name;
    // The slide is applied and tested for overlap too, where touching edges have to count as
    // clear.
    const LabelBox placed = label.Moved(c.direction * SlideClear(label, c.direction, c.obstacles));
    for (const LabelBox& obstacle : c.obstacles) EXPECT_FALSE(placed.Overlaps(obstacle)) << c.name;
  }
}

// A label may slide only so far from its arrow: up to there the first clear slide, else the one
// that covers least (the shortest of equals).
TEST(LabelPlacement, SlidesNoFurtherThanItMayAndThenCoversTheLeast) {
  const LabelBox label{{0, 0}, {10, 10}};
  const struct {
    const char* name;
    std::vector<LabelBox> obstacles;
    float slide;
  } cases[] = {
      {"clear within reach", {{{-5, 4}, {15, 30}}}, 6.0f},
      {"covered wherever it may go: it stays", {{{-5, -30}, {15, 30}}}, 0.0f},
      {"squeezed between two: the least covered place",
       {{{-5, -30}, {15, -4}}, {{-5, 5}, {15, 30}}},
       4.0f},
  };
  // With the limit at 8, the squeezed label is covered by 5 - s until s is 4 and by 1 from there
  // to 5, so the shorter slide, 4, wins.
  for (const auto& c : cases)
    EXPECT_NEAR(SlideWithin(label, {0, -1}, c.obstacles, 8.0f), c.slide, 1e-4f) << c.name;
}

}  // namespace
