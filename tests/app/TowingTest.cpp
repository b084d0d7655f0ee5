// Towing and rescues through the game binary: a tether runs from the astronaut to the crew member
// it tows; brought home, the member climbs into the command module and the HUD counts it, in its
// colour, beside the time played.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::Dump;

constexpr std::uint64_t kTutorialPress = 30;
constexpr const char* kPlayer = "MainPlayer";
constexpr const char* kVincent = "NPCGroup/Vincent";
constexpr const char* kPiece = "NPCGroup/TetherPiece";
constexpr const char* kHud = "UI_Ingame/Canvas/RescueHud";

// How far `point` lies from the segment a-b.
float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::distance(point, a + t * ab);
}

std::string Text(const Dump& dump, const std::string& path) {
  const nlohmann::json text = dump.Field(path, "Text", "text");
  return text.is_string() ? text.get<std::string>() : "";
}

bool Active(const Dump& dump, const std::string& path) {
  const nlohmann::json* object = dump.Object(path);
  return object && (*object)["active"] == true;
}

class TowingTest : public VoidriftTest::PlayFixture {};

TEST_F(TowingTest, TheTetherShowsWhileTowingAndTheRescueIsCounted) {
  script.Add(kTutorialPress, "press OnClickTutorialExit");
  const std::uint64_t waiting = 300;
  std::uint64_t frame = FlyOnto(340, kVincent, 1.2f) + 5;
  const Dump towed = DumpAfter(frame - 1);
  ASSERT_EQ(towed.Field(kVincent, "Player.Vincent", "UnitState"), 2) << "Vincent is not in tow";
  const std::uint64_t homeward = frame;
  frame = script.Nudge(frame, towed.Position(kPlayer), glm::vec2(0.0f)) + 5;
  // Half way home the tether has drawn out.
  const std::uint64_t towing = (homeward + frame) / 2;
  ASSERT_EQ(Play(frame + 120, {waiting, towing}).Status, 0);
  const std::uint64_t arrival = FirstEvent(Trace(), "player_arrive", homeward);
  ASSERT_GT(arrival, homeward);
  // The member climbs in for under a second.
  const std::uint64_t settled = arrival + 60;
  const CommandRun run = Play(settled, {waiting, towing, settled});
  ASSERT_EQ(run.Status, 0) << run.Output;

  // Nobody in tow: no tether; in tow: every piece shown, strung between the two.
  const Dump before(DumpFile(waiting)), during(DumpFile(towing));
  const std::vector<glm::vec2> pieces = during.Positions(kPiece);
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_EQ(before.ActiveFlags(kPiece), std::vector<bool>(8, false));
  EXPECT_EQ(during.ActiveFlags(kPiece), std::vector<bool>(8, true));
  const glm::vec2 astronaut = during.Position(kPlayer), vincent = during.Position(kVincent);
  const float span = glm::distance(astronaut, vincent);
  ASSERT_GT(span, 0.1f);
  float nearAstronaut = span, nearVincent = span;
  for (const glm::vec2& piece : pieces) {
    // Within the bow a slack tether may make, of a line at most the tether's length.
    EXPECT_LT(DistanceToSegment(piece, astronaut, vincent), 1.6f);
    nearAstronaut = std::min(nearAstronaut, glm::distance(piece, astronaut));
    nearVincent = std::min(nearVincent, glm::distance(piece, vincent));
  }
  EXPECT_LT(nearAstronaut, span / 4.0f);
  EXPECT_LT(nearVincent, span / 4.0f);

  EXPECT_EQ(Text(before, kHud + std::string("/Count")), "0/3");
  EXPECT_FALSE(Active(before, kHud + std::string("/Vincent/Home")));

  // Home: the tether goes, Vincent climbs into the module and is counted.
  const Dump home(DumpFile(settled));
  EXPECT_EQ(home.ActiveFlags(kPiece), std::vector<bool>(8, false));
  EXPECT_EQ(home.Field(kVincent, "Player.Vincent", "UnitState"), 3);
  EXPECT_FALSE(Active(home, kVincent)) << "Vincent is still floating outside";
  EXPECT_LT(glm::length(home.Position(kVincent)), 0.2f);
  EXPECT_EQ(Text(home, kHud + std::string("/Count")), "1/3");
  EXPECT_TRUE(Active(home, kHud + std::string("/Vincent/Home")));
  EXPECT_FALSE(Active(home, kHud + std::string("/Ann/Home")));
  EXPECT_FALSE(Active(home, kHud + std::string("/Alex/Home")));

  // The clock shows the whole seconds played.
  const int played =
      static_cast<int>(home.Field("Ingame", "GameState.Ingame", "TimeStamp").get<float>());
  const std::string clock = std::to_string(played / 60) + ":" + (played % 60 < 10 ? "0" : "") +
                            std::to_string(played % 60);
  EXPECT_EQ(Text(home, kHud + std::string("/Time")), clock);
}

}  // namespace
