/*
 * Runs lists of points through ConvexOutline::Problem, which answers nullopt for a usable outline
 * and a message for a refused one. The first test holds the accepted lists, the second pairs each
 * refused list with a fragment its message must contain, so the wording around that fragment can
 * change freely.
 */
#include "engine/physics/ConvexOutline.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ConvexOutline, AcceptsConvexOutlinesEitherWayRound) {
  // The triangle runs counter-clockwise and the square clockwise; the octagon has 8 points, the
  // upper limit the messages name.
  const std::vector<std::vector<glm::vec2>> good = {{{0, 0}, {1, 0}, {0, 1}},
                                                    {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                                    {{1, 0},
                                                     {0.7f, 0.7f},
                                                     {0, 1},
                                                     {-0.7f, 0.7f},
                                                     {-1, 0},
                                                     {-0.7f, -0.7f},
                                                     {0, -1},
                                                     {0.7f, -0.7f}}};
  for (const auto& points : good) EXPECT_EQ(ConvexOutline::Problem(points), std::nullopt);
}

TEST(ConvexOutline, RefusesWhatNoConvexShapeCanBe) {
  struct Case {
    std::vector<glm::vec2> Points;
    const char* Says;
  };
  // In the third case the corner at (1, 0.5) dents the outline: the turn there is opposite to the
  // one before it. The fifth has two points just 0.001 apart.
  const Case cases[] = {
      {{{0, 0}, {1, 0}}, "3 to 8 points, not 2"},
      {{{1, 0},
        {0.9f, 0.4f},
        {0.7f, 0.7f},
        {0.4f, 0.9f},
        {0, 1},
        {-0.7f, 0.7f},
        {-1, 0},
        {-0.7f, -0.7f},
        {0, -1}},
       "not 9"},
      {{{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, "convex"},
      {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, "straight line"},
      {{{0, 0}, {1, 0}, {1, 0.001f}, {0, 1}}, "too close"},
      // A pentagram turns the same way at every corner but goes round twice.
      {{{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}, "convex"},
  };
  for (const Case& c : cases) {
    const auto problem = ConvexOutline::Problem(c.Points);
    // This must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(problem.has_value()) << c.Says;
    EXPECT_NE(problem->find(c.Says), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace engine
