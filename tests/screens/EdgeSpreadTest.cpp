#include "screens/EdgeSpread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Voidrift::UI::EdgeArrow;
using Voidrift::UI::EdgeRoom;
using Voidrift::UI::LabelBox;
using Voidrift::UI::SpreadAlongEdge;

// In a box of 200 x 100: an arrow pointing up with its point at (x, 50) on the top edge, 20 wide
// and 20 long; one pointing right with its point at (100, y).
EdgeArrow Up(float x) {
  return {{x, 50.0f}, {{{x - 10.0f, 30.0f}, {x + 10.0f, 50.0f}}}};
}
EdgeArrow Right(float y) {
  return {{100.0f, y}, {{{80.0f, y - 10.0f}, {100.0f, y + 10.0f}}}};
}

TEST(EdgeSpread, EachArrowTakesTheNearestPlaceOnTheEdgeClearOfTheRoomsKeepOutsAndTheArrowsBefore) {
  const struct {
    const char* name;
    std::vector<EdgeArrow> arrows;
    std::vector<LabelBox> keepOut;
    std::vector<glm::vec2> placed;
  } cases[] = {
      {"alone and clear, it stays", {Up(0)}, {}, {{0, 50}}},
      // Of two places as near, the one counter-clockwise round the edge: left on the top edge.
      {"two on one spot spread: the second beside the first, the gap between",
       {Up(0), Up(0)},
       {},
       {{0, 50}, {-22, 50}}},
      {"three on one spot: the third on the first's other side",
       {Up(0), Up(0), Up(0)},
       {},
       {{0, 50}, {-22, 50}, {22, 50}}},
      {"on a keep-out, off it to the nearer side", {Up(0)}, {{{-30, 20}, {5, 60}}}, {{18, 50}}},
      {"round the corner onto the next edge, lying against it",
       {Up(90)},
       {{{-100, 20}, {100, 60}}},
       {{90, 18}}},
      {"sticking out past the edge, pulled in", {Right(45)}, {}, {{100, 40}}},
      {"no clear place anywhere: the nearest that covers least",
       {Up(0)},
       {{{-100, -50}, {50, 50}}, {{50, -50}, {100, 40}}},
       {{62, 50}}},
  };
  for (const auto& c : cases) {
    EdgeRoom room;
    room.Half = {100.0f, 50.0f};
    room.Gap = 2.0f;
    room.KeepOut = c.keepOut;
    const std::vector<glm::vec2> placed = SpreadAlongEdge(c.arrows, room);
    ASSERT_EQ(placed.size(), c.placed.size()) << c.name;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_NEAR(placed[i].x, c.placed[i].x, 1e-3f) << c.name << ", arrow " << i;
      EXPECT_NEAR(placed[i].y, c.placed[i].y, 1e-3f) << c.name << ", arrow " << i;
    }
  }
}

}  // namespace
