// The pilot in the real game over the shipped data, from the play state on: it must close the
// tutorial, reach a crew member and bring it home through touches alone.

#include "autopilot/Pilot.h"

#include <gtest/gtest.h>

#include <string>

#include "app/GameComponents.h"
#include "autopilot/Hands.h"
#include "engine/core/Runtime.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/StandardRuntime.h"
#include "framework/GameClient.h"

namespace Autopilot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PilotedGame {
 public:
  explicit PilotedGame(Mode mode) : Rt(VOIDRIFT_DATA_DIR, 5) {
    engine::InstallStandardSubsystems(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    InstallAutopilot(Rt, mode);
    Rt.GetTrace().KeepRecords(true);
    Rt.LoadScene("Scenes/Main");
    GameClient::GameClient::Instance()->StartState = GameClient::SceneName::Ingame;
  }

  // Frame of the first event of that name after `after`, or 0.
  std::uint64_t RunUntilEvent(const std::string& name, int maxFrames, std::uint64_t after = 0) {
    const auto& records = Rt.GetTrace().Records();
    std::size_t seen = 0;
    for (int i = 0; i < maxFrames; ++i) {
      Rt.Step(kFrame);
      for (; seen < records.size(); ++seen) {
        const nlohmann::json& record = records[seen];
        if (record["type"] == "event" && record["name"] == name &&
            record["frame"].get<std::uint64_t>() > after)
          return record["frame"].get<std::uint64_t>();
      }
    }
    return 0;
  }
  int Count(const std::string& name) {
    int count = 0;
    for (const nlohmann::json& record : Rt.GetTrace().Records())
      if (record["type"] == "event" && record["name"] == name) ++count;
    return count;
  }

  engine::Runtime Rt;
};

TEST(Pilot, ReachesACrewMemberAndBringsItHome) {
  PilotedGame game(Mode::Rescue);
  const std::uint64_t pickedUp = game.RunUntilEvent("player_doporter", 60 * 90);
  ASSERT_NE(pickedUp, 0u) << "nobody reached in 90 seconds";
  // The arrival watch raises once when play starts; the one that counts comes after the pick-up.
  EXPECT_NE(game.RunUntilEvent("player_arrive", 60 * 90, pickedUp), 0u) << "not brought home";
  EXPECT_EQ(game.Count("player_gameover"), 0);
}

TEST(Pilot, WanderingKeepsItsAirUpAndTakesNobodyAlong) {
  PilotedGame game(Mode::Wander);
  game.RunUntilEvent("player_gameover", 60 * 120);
  EXPECT_EQ(game.Count("player_gameover"), 0);
  EXPECT_EQ(game.Count("player_doporter"), 0);
  EXPECT_GE(game.Count("collide_airpotion"), 2);
}

TEST(Hands, SteeringTouchesLandOnTheirHalvesAndTapsLiftNextFrame) {
  engine::Runtime rt(VOIDRIFT_DATA_DIR, 1);
  engine::InputPump& pump = rt.AddSubsystem<engine::InputPump>({engine::FramePhase::Input});
  Hands hands(pump);
  engine::ScreenSize screen;
  auto halves = [&] {
    int bits = 0;
    for (const engine::Touch& touch : rt.GetInput().Touches())
      bits |= touch.Position.x > screen.Width / 2 ? 2 : 1;
    return bits;
  };
  hands.Steer(Stick::Left, screen);
  rt.Step(kFrame);
  EXPECT_EQ(halves(), 1);
  hands.Steer(Stick::Forward, screen);
  rt.Step(kFrame);
  EXPECT_EQ(halves(), 3);
  hands.Steer(Stick::Right, screen);
  rt.Step(kFrame);
  EXPECT_EQ(halves(), 2);
  hands.Tap({100, 100});
  rt.Step(kFrame);
  EXPECT_EQ(rt.GetInput().Touches().size(), 1u) << "steering lifted, the tap down";
  EXPECT_TRUE(hands.FinishTap());
  rt.Step(kFrame);
  EXPECT_TRUE(rt.GetInput().Touches().empty());
  ASSERT_EQ(rt.GetInput().PointerEvents().size(), 1u);
  EXPECT_TRUE(rt.GetInput().PointerEvents()[0].Released);
  EXPECT_FALSE(hands.FinishTap());
}

}  // namespace
}  // namespace Autopilot
