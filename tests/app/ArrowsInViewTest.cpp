// The play screen's arrows in a whole game: while the crew are still close enough to be seen as
// they are thrown out, each arrow sits inside the screen next to its crew member, pointing its
// way; once they have landed far off, the arrows are back on the screen's edge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/PlayRun.h"

namespace {

using VoidriftTest::Dump;

const char* const kArrows[] = {"GreenArrow", "RedArrow", "BlueArrow"};
const char* const kCrew[] = {"NPCGroup/Vincent", "NPCGroup/Ann", "NPCGroup/Alex"};

glm::vec2 ArrowAt(const Dump& dump, const std::string& arrow) {
  return dump.Position("UI_Ingame/Canvas/Indicators/" + arrow);
}

bool OnTheEdge(glm::vec2 at) {
  return std::abs(std::abs(at.x) - 640.0f) < 0.01f || std::abs(std::abs(at.y) - 360.0f) < 0.01f;
}

class ArrowsInView : public VoidriftTest::PlayFixture {};

TEST_F(ArrowsInView, CrewInSightArePointedAtFromInsideTheScreenAndFarCrewFromItsEdge) {
  // Three quarters of a second into the throw everyone is a few units from the astronaut.
  const Dump near = DumpAfter(45);
  ASSERT_TRUE(near.Valid());
  const glm::vec2 astronaut = near.Position("MainPlayer");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kArrows[i]);
    const glm::vec2 crew = near.Position(kCrew[i]);
    ASSERT_LT(glm::distance(crew, astronaut), 6.0f) << "still close by";
    const glm::vec2 arrow = ArrowAt(near, kArrows[i]);
    EXPECT_LT(std::abs(arrow.x), 639.0f);
    EXPECT_LT(std::abs(arrow.y), 359.0f);
    // Out from the astronaut the way the crew member lies.
    EXPECT_GT(glm::dot(glm::normalize(arrow), glm::normalize(crew - astronaut)), 0.5f);
  }

  const Dump far = DumpAfter(400);
  ASSERT_TRUE(far.Valid());
  for (const char* arrow : kArrows) EXPECT_TRUE(OnTheEdge(ArrowAt(far, arrow))) << arrow;
}

}  // namespace
