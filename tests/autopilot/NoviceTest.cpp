// The novice in the real game over the shipped data, from the play state on: what it may know is
// only what the screen shows, and it acts a reaction time after it looked.

#include "autopilot/Novice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include <glm/geometric.hpp>

#include "app/GameComponents.h"
#include "autopilot/ScreenView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/DataManager.h"
#include "framework/GameClient.h"
#include "playfield/AbstractRefugee.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/MainPlayer.h"
#include "playfield/Oxygen.h"
#include "playfield/Vincent.h"
#include "states/Ingame.h"

namespace Autopilot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;

// Play under way with the novice at the thumbs; the crew have landed, and nothing new is placed
// (the test sets out the field itself).
class NoviceGame {
 public:
  NoviceGame() : Rt(VOIDRIFT_DATA_DIR, 5) {
    engine::InstallStandardSubsystems(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    InstallNovicePilot(Rt, 5);
    Rt.LoadScene("Scenes/Main");
    GameClient::GameClient::Instance()->StartState = GameClient::SceneName::Ingame;
    Steps(7 * kFramesPerSecond);  // the panel closed by the novice, the crew thrown out
    EXPECT_TRUE(Play() && Play()->IsPlaying()) << "the novice closes the panel";
    GameClient::DataManager& data = GameClient::DataManager::Instance();
    data.AirCount = 0;
    data.MeteorCount = 0;
    Rt.GetScene().ForEachOfType<engine::RigidBody2D>([](engine::RigidBody2D& body) {
      if (body.GetGameObject().Name().starts_with("Meteorite"))
        body.GetTransform().SetPosition({1000.0f, 1000.0f, 0.0f});
    });
  }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Rt.Step(kFrame);
  }

  GameState::Ingame* Play() {
    GameClient::GameClient* client = GameClient::GameClient::Instance();
    return client ? dynamic_cast<GameState::Ingame*>(client->CurrentState().get()) : nullptr;
  }

  Player::MainPlayer& Astronaut() {
    Player::MainPlayer* found = nullptr;
    Rt.GetScene().ForEachOfType<Player::MainPlayer>(
        [&found](Player::MainPlayer& p) { found = &p; });
    return *found;
  }

  void ForEachCrew(const std::function<void(Player::AbstractRefugee&)>& each) {
    Rt.GetScene().ForEachOfType<Player::Vincent>(each);
    Rt.GetScene().ForEachOfType<Player::Ann>(each);
    Rt.GetScene().ForEachOfType<Player::Alex>(each);
  }

  // Still, facing up the screen at `at`.
  void HoldAstronaut(glm::vec2 at) {
    Player::MainPlayer& astronaut = Astronaut();
    astronaut.GetTransform().SetPosition({at, 0.0f});
    astronaut.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* body = astronaut.GetGameObject().GetComponent<engine::RigidBody2D>();
    body->SetLinearVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }

  engine::Runtime Rt;
};

// Which way the novice wants to go, as an angle on screen from straight up (left positive).
std::optional<float> GoalAngle(NoviceGame& game) {
  const ScreenView view = LookAtScreen(game.Rt);
  const std::optional<glm::vec2> goal = NoviceGoal(view);
  if (!goal) return std::nullopt;
  const glm::vec2 way = *goal - view.Astronaut;
  return std::atan2(-way.x, way.y);
}

TEST(Novice, SteersOnlyForACanisterItCanSeeOnTheScreen) {
  NoviceGame game;
  // Short of air, one canister to the left and the crew far to the right.
  std::vector<Item::Oxygen*> canisters;
  game.Rt.GetScene().ForEachOfType<Item::Oxygen>([&](Item::Oxygen& c) { canisters.push_back(&c); });
  ASSERT_FALSE(canisters.empty());
  for (Item::Oxygen* other : canisters) other->GetTransform().SetPosition({-900.0f, 900.0f, 0.0f});
  Item::Oxygen& canister = *canisters.front();
  game.ForEachCrew([](Player::AbstractRefugee& crew) {
    crew.GetTransform().SetPosition({60.0f, static_cast<float>(crew.UnitType) * 3.0f, 0.0f});
  });
  const struct {
    const char* Where;
    float Left;  // units left of the astronaut
    bool Seen;
  } cases[] = {
      {"off the screen's left edge", 16.0f, false},
      {"in view on the left", 6.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    game.HoldAstronaut({0.0f, 0.0f});
    canister.GetTransform().SetPosition({-c.Left, 0.0f, 0.0f});
    game.Astronaut().AirGauge = 30.0f;
    game.Steps(2);
    const ScreenView view = LookAtScreen(game.Rt);
    ASSERT_TRUE(view.PlayScreen);
    ASSERT_LT(*view.Air, 45) << "under half";
    EXPECT_EQ(view.Canisters.size(), c.Seen ? 1u : 0u);
    const std::optional<float> angle = GoalAngle(game);
    ASSERT_TRUE(angle);
    if (c.Seen) {
      EXPECT_NEAR(*angle, 1.5708f, 0.2f) << "to the canister on the left";
    } else {
      EXPECT_LT(*angle, -1.0f) << "to the crew's arrows on the right, not the unseen canister";
    }
  }
}

// Nothing to do until a crew member's arrow appears to the left; the game sees the left thumb go
// down 0.3 s after the novice's first look at it (plus the frame its touch takes to arrive).
TEST(Novice, ATurnStartsAReactionTimeAfterTheLookThatAskedForIt) {
  int fastest = 1000, slowest = 0;
  // A change lands at every phase of the novice's four looks a second.
  for (int offset = 0; offset < 15; ++offset) {
    SCOPED_TRACE(offset);
    NoviceGame game;
    game.ForEachCrew(
        [](Player::AbstractRefugee& crew) { crew.UnitState = Player::EUnitState::Arrive; });
    game.Steps(60 + offset);
    ASSERT_EQ(game.Play()->UserControl(), Player::PlayerDirection::None) << "nothing to go for";
    game.HoldAstronaut({0.0f, 0.0f});
    game.ForEachCrew([](Player::AbstractRefugee& crew) {
      if (crew.UnitType != GameClient::EUnitType::Vincent) return;
      crew.UnitState = Player::EUnitState::Approch;
      crew.GetTransform().SetPosition({-30.0f, 0.0f, 0.0f});
    });
    int frames = 0;
    while (game.Play()->UserControl() != Player::PlayerDirection::Left && frames < 120) {
      game.Steps(1);
      ++frames;
    }
    fastest = std::min(fastest, frames);
    slowest = std::max(slowest, frames);
  }
  // At best the very next frame's look sees it; it acts 18 frames (0.3 s) on; the touch reaches
  // the game in the frame after. At worst it waits a quarter second more for its next look.
  EXPECT_EQ(fastest, 1 + 18 + 1);
  EXPECT_EQ(slowest, 15 + 18 + 1);
}

}  // namespace
}  // namespace Autopilot
