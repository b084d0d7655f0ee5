// The desktop's steering keys through the game binary: A and D turn the astronaut the ways the
// left and right halves of the screen do, W (or A and D held together) pushes it forward.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/app/PlayRun.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::Dump;

constexpr std::uint64_t kTutorialPress = 30;
constexpr std::uint64_t kHoldFrom = 60;
constexpr std::uint64_t kHoldFrames = 40;
constexpr const char* kPlayer = "MainPlayer";

struct KeyCase {
  const char* Name;
  std::vector<std::string> Keys;
  int Turn;   // +1 the way the left half turns, -1 the right half's way, 0 none
  bool Push;  // travels forward
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.Name;
}

class DesktopKeysTest : public VoidriftTest::PlayFixture,
                        public ::testing::WithParamInterface<KeyCase> {};

float Heading(const Dump& dump) {
  return (*dump.Object(kPlayer))["euler"][2].get<float>();
}

TEST_P(DesktopKeysTest, SteerAsTheScreenHalvesDo) {
  script.Add(kTutorialPress, "press OnClickTutorialExit");
  for (const std::string& key : GetParam().Keys) {
    script.Add(kHoldFrom, "key-down " + key);
    script.Add(kHoldFrom + kHoldFrames, "key-up " + key);
  }
  const std::uint64_t before = kHoldFrom - 1;
  const std::uint64_t after = kHoldFrom + kHoldFrames;
  const CommandRun run = Play(after, {before, after});
  ASSERT_EQ(run.Status, 0) << run.Output;
  const Dump start(DumpFile(before)), end(DumpFile(after));
  ASSERT_TRUE(start.Valid() && end.Valid());

  float turned = Heading(end) - Heading(start);
  turned -= 360.0f * std::round(turned / 360.0f);
  if (GetParam().Turn == 0) {
    EXPECT_LT(std::abs(turned), 1.0f);
  } else {
    EXPECT_GT(turned * static_cast<float>(GetParam().Turn), 5.0f) << turned;
  }
  const float travelled = glm::distance(end.Position(kPlayer), start.Position(kPlayer));
  if (GetParam().Push) {
    EXPECT_GT(travelled, 0.3f);
  } else {
    EXPECT_LT(travelled, 0.05f);
  }
}

// The left half turns with a positive torque: the heading about z grows.
INSTANTIATE_TEST_SUITE_P(Keys, DesktopKeysTest,
                         ::testing::Values(KeyCase{"A", {"a"}, +1, false},
                                           KeyCase{"D", {"d"}, -1, false},
                                           KeyCase{"W", {"w"}, 0, true},
                                           KeyCase{"AAndD", {"a", "d"}, 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
