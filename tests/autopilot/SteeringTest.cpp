/*
 * Checks the steering decisions on plain numbers, with no game running. `SteerToward` is first
 * asked for one stick per motion and target, then put in a loop where each answer moves a
 * simulated body and the new motion feeds the next question. `DetourAround` is checked apart from
 * it, by the point it returns to aim at for a given set of rocks.
 */
#include "autopilot/Steering.h"

#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Autopilot {
namespace {

// `what` serves twice, as the failure message and as the source of the test's name.
struct SteerCase {
  const char* what;
  Motion motion;
  glm::vec2 target;
  Stick expected;
};

class Steer : public testing::TestWithParam<SteerCase> {};

TEST_P(Steer, PicksTheStickAPersonWould) {
  EXPECT_EQ(SteerToward(GetParam().motion, GetParam().target), GetParam().expected)
      << GetParam().what;
}

// Heading up (+y) from the origin unless said otherwise; counter-clockwise is the left half.
INSTANTIATE_TEST_SUITE_P(
    Table, Steer,
    testing::Values(SteerCase{"target dead ahead", {}, {0, 20}, Stick::Forward},
                    SteerCase{"target slightly off ahead", {}, {1, 20}, Stick::Forward},
                    SteerCase{"target to the left", {}, {-20, 0}, Stick::Left},
                    SteerCase{"target to the right", {}, {20, 0}, Stick::Right},
                    SteerCase{"target behind and a little right", {}, {1, -20}, Stick::Right},
                    SteerCase{"already spinning left far enough toward a target on the left",
                              {{0, 0}, {0, 0}, {0, 1}, 2.9f},
                              {-3, 10},
                              Stick::None},
                    SteerCase{"cruising straight at it keeps pushing",
                              {{0, 0}, {0, 4.5f}, {0, 1}, 0.0f},
                              {0, 20},
                              Stick::Forward},
                    SteerCase{"flown past the target while facing on: turn back, not push on",
                              {{0, 10}, {0, 5}, {0, 1}, 0.0f},
                              {-1, 0},
                              Stick::Left},
                    SteerCase{"drifting sideways past it: the push aims against the drift",
                              {{0, 0}, {5, 0}, {0, 1}, 0.0f},
                              {0, 20},
                              Stick::Left},
                    SteerCase{"on the target", {}, {0, 0}, Stick::None}),
    [](const testing::TestParamInfo<SteerCase>& info) {
      // GoogleTest wants unique parameter names without spaces, so two descriptions must not
      // reduce to the same name.
      return VoidriftTest::CaseName(info.param.what);
    });

TEST(Steering, ReachesATargetBehindByTurningThenPushing) {
  // A crude body with the astronaut's drag and turning: the steering must get there in time.
  Motion m;
  const glm::vec2 target{-10, -25};
  const float dt = 1.0f / 60.0f;
  // A quarter turn, pointing up like the heading `m` starts with; the first decision is made
  // before the loop sets `Heading` from this angle.
  float angle = 1.5707964f;
  bool reached = false;
  for (int frame = 0; frame < 60 * 30 && !reached; ++frame) {
    const Stick stick = SteerToward(m, target);
    // Against the drag of 5 below, a torque of 7 levels off at a spin of 7 / 5 = 1.4 radians a
    // second.
    float torque = stick == Stick::Left ? 7.0f : stick == Stick::Right ? -7.0f : 0.0f;
    m.Spin += (torque - 5.0f * m.Spin) * dt;
    angle += m.Spin * dt;
    m.Heading = {std::cos(angle), std::sin(angle)};
    // Pushing works only along the heading, and against the drag of 0.3 the speed levels off at
    // 1.5 / 0.3 = 5.
    const glm::vec2 push = stick == Stick::Forward ? m.Heading * 1.5f : glm::vec2(0.0f);
    m.Velocity += (push - 0.3f * m.Velocity) * dt;
    m.Position += m.Velocity * dt;
    reached = glm::length(m.Position - target) < 1.0f;
  }
  EXPECT_TRUE(reached) << m.Position.x << "," << m.Position.y;
}

TEST(Detour, GoesStraightWhenTheWayIsClear) {
  const glm::vec2 aim = DetourAround({0, 0}, {0, 20}, {{{5, 10}, 2.0f}, {{0, -5}, 2.0f}});
  EXPECT_EQ(aim, glm::vec2(0, 20));
}

// The aim is a point level with the rock, not the target. The bound is the rock's x plus its size:
// -0.5 + 2 = 1.5.
TEST(Detour, PassesARockOnTheWayOnItsFarSide) {
  // The rock stands a little left of the way: pass it on the right.
  const glm::vec2 aim = DetourAround({0, 0}, {0, 20}, {{{-0.5f, 8}, 2.0f}});
  EXPECT_GT(aim.x, 1.5f);
  EXPECT_NEAR(aim.y, 8.0f, 0.01f);
}

// The farther rock is listed first, so the choice must come from distance and not from list order.
TEST(Detour, TakesTheNearerOfTwoRocksFirst) {
  const glm::vec2 aim = DetourAround({0, 0}, {0, 20}, {{{0.5f, 12}, 2.0f}, {{0.5f, 6}, 2.0f}});
  EXPECT_NEAR(aim.y, 6.0f, 0.01f);
  EXPECT_LT(aim.x, -1.5f);
}

// The target is about 1.1 from the rock's centre, inside its size of 2, and must come back
// unchanged.
TEST(Detour, FliesStraightAtATargetBesideARock) {
  // A canister next to a rock: the rock cannot be avoided without missing the canister.
  EXPECT_EQ(DetourAround({0, 0}, {0, 20}, {{{0.5f, 19}, 2.0f}}), glm::vec2(0, 20));
}

}  // namespace
}  // namespace Autopilot
