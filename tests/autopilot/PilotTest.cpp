// The pilot in the real game over the shipped data, from the play state on: it must close the
// tutorial, reach a crew member and bring it home through touches alone.

#include "autopilot/Pilot.h"

#include <gtest/gtest.h>

#include <string>

#include "autopilot/Hands.h"
#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "framework/GameClient.h"
#include "tests/framework/GameTest.h"

namespace Autopilot {
namespace {

using VoidriftTest::kFrame;
using VoidriftTest::Raised;
using VoidriftTest::TestRuntime;

// The game from the play state on, with the pilot at the controls.
VoidriftTest::TestSetup Piloted(Mode mode) {
  return VoidriftTest::GameSetup(5, VOIDRIFT_DATA_DIR, kFrame, [mode](engine::Runtime& runtime) {
    InstallAutopilot(runtime, mode);
    runtime.LoadScene("Scenes/Main");
    GameClient::GameClient::Instance()->StartState = GameClient::SceneName::Ingame;
  });
}

// Frame of the first event of that name after `after`, or 0.
std::uint64_t RunUntilEvent(TestRuntime& game, const std::string& name, int maxFrames,
                            std::uint64_t after = 0) {
  const auto& records = game.Rt.GetTrace().Records();
  std::size_t seen = 0;
  for (int i = 0; i < maxFrames; ++i) {
    game.Frame();
    for (; seen < records.size(); ++seen) {
      const nlohmann::json& record = records[seen];
      if (record["type"] == "event" && record["name"] == name &&
          record["frame"].get<std::uint64_t>() > after)
        return record["frame"].get<std::uint64_t>();
    }
  }
  return 0;
}

TEST(Pilot, ReachesACrewMemberAndBringsItHome) {
  TestRuntime game(Piloted(Mode::Rescue));
  const std::uint64_t pickedUp = RunUntilEvent(game, "player_doporter", 60 * 90);
  ASSERT_NE(pickedUp, 0u) << "nobody reached in 90 seconds";
  // The arrival watch raises once when play starts; the one that counts comes after the pick-up.
  EXPECT_NE(RunUntilEvent(game, "player_arrive", 60 * 90, pickedUp), 0u) << "not brought home";
  EXPECT_EQ(Raised(game, "player_gameover"), 0);
}

TEST(Pilot, WanderingKeepsItsAirUpAndTakesNobodyAlong) {
  TestRuntime game(Piloted(Mode::Wander));
  RunUntilEvent(game, "player_gameover", 60 * 120);
  EXPECT_EQ(Raised(game, "player_gameover"), 0);
  EXPECT_EQ(Raised(game, "player_doporter"), 0);
  EXPECT_GE(Raised(game, "collide_airpotion"), 2);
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
