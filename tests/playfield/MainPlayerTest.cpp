#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/fx/ParticleEffect.h"
#include "engine/physics/RigidBody2D.h"
#include "framework/EventInfo.h"
#include "tests/playfield/PlayerFieldFixture.h"

namespace PlayfieldTest {
namespace {

using GameClient::EventInfo;
using Player::PlayerDirection;

class MainPlayerTest : public PlayerFieldTest {};

// ---- Air ----

TEST_F(MainPlayerTest, AirOfExactlyZeroIsNotGameOverAndGameOverIsRaisedOnce) {
  Player::MainPlayer& player = EnterPlayer();
  // The gauge falls by 1.0 * 0.5 a Tick: from 0.5 to 0, then to -2 after four more. These values
  // are exact in a float, so equality can be tested.
  Data().AirDescRatio = 1.0f;
  player.AirGauge = 0.5f;

  player.Tick(0.5f);
  EXPECT_EQ(player.AirGauge, 0.0f);
  EXPECT_TRUE(Raised("player_gameover").empty()) << "air of exactly 0 is still alive";

  // The gauge is below zero after each of these ticks, so a single raise shows that game over is
  // not repeated per Tick.
  for (int i = 0; i < 4; ++i) player.Tick(0.5f);
  EXPECT_EQ(Raised("player_gameover").size(), 1u);
  EXPECT_LT(player.AirGauge, -1.9f) << "the gauge keeps falling after game over";
}

// The report truncates toward zero, and stays defined far beyond the int range (a plain
// float-to-int conversion there is undefined; x86 gives INT_MIN for +1e12 and NaN).
TEST_F(MainPlayerTest, AirReportIsTruncatedTowardZeroAndClampedToTheIntRange) {
  Player::MainPlayer& player = EnterPlayer();
  // A ratio of 0 keeps Tick from changing the gauge, so the table's values reach the report as
  // written.
  Data().AirDescRatio = 0.0f;
  // 2147483648 is INT_MAX + 1. A float cannot hold INT_MAX, and converting it rounds to this same
  // number, so a clamp that tests only "greater than" against the converted limit would let it
  // through. NaN compares false with both limits and needs its own answer, 0.
  const struct {
    float air;
    int reported;
  } cases[] = {
      {89.99f, 89},
      {0.5f, 0},
      {-0.5f, 0},
      {-89.99f, -89},
      {-1e12f, std::numeric_limits<int>::min()},
      {1e12f, std::numeric_limits<int>::max()},
      {2147483648.0f, std::numeric_limits<int>::max()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.air);
    player.AirGauge = c.air;
    player.Tick(kFrame);
    // The trace also holds the reports of earlier cases; the last one belongs to this Tick.
    ASSERT_FALSE(Raised("airvalue_change").empty());
    EXPECT_EQ(Raised("airvalue_change").back(), c.reported);
  }
}

// The probe reads the gauge during the raise, which shows the order inside Tick: lower first, then
// report. The astronaut enters with 90 and loses 2 * 0.25 = 0.5, so the probe sees 89.5 and the
// payload is 89.
TEST_F(MainPlayerTest, AirIsLoweredByTheRatioTimesTheFrameBeforeItIsReported) {
  Player::MainPlayer& player = EnterPlayer();
  Data().AirDescRatio = 2.0f;
  std::vector<float> seen;
  Events().AddEvent(EventInfo::AIRVALUE_CHANGE,
                    GameClient::Callback<int>::Named(
                        "probe", [&](const int&) { seen.push_back(player.AirGauge); }));
  player.Tick(0.25f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 89.5f);
  EXPECT_EQ(Raised("airvalue_change").back(), 89);
}

// ---- Counts and requests ----

TEST_F(MainPlayerTest, EmptyListsAskForExactlyTheWantedNumbers) {
  // No spawner is entered, so nothing is near and the shortfall is the full wanted number.
  Player::MainPlayer& player = EnterPlayer();
  player.Tick(kFrame);
  EXPECT_EQ(Raised("generate_airpotion"), std::vector<nlohmann::json>{Data().AirCount});
  EXPECT_EQ(Raised("generate_meteorite"), std::vector<nlohmann::json>{Data().MeteorCount});
}

// Distances are 3D (z counts) and must be strictly below the range: (18, 0, 24) and (0, 30, 0)
// are exactly 30 away and do not count; the requests ask for the shortfall only.
TEST_F(MainPlayerTest, ObjectsExactlyAtTheDetectRangeDoNotCount) {
  Data().DetectRange = 30;
  Data().AirCount = 3;
  Data().MeteorCount = 4;
  const glm::vec3 centre(100.0f, -50.0f, 0.0f);
  Player::MainPlayer& player = EnterPlayer(centre);
  auto& air = EnterSpawner<Factory::AirFactory>("Prefabs/Factory/AirFactory");
  auto& rocks = EnterSpawner<Factory::MeteoriteFactory>("Prefabs/Factory/MeteoriteFactory");
  player.Items = air.InstantiateList;
  player.Meteorites = rocks.InstantiateList;
  for (const glm::vec3 offset : {glm::vec3(18, 0, 24), glm::vec3(0, 30, 0), glm::vec3(29.9f, 0, 0),
                                 glm::vec3(0, 0, -29.9f)}) {
    air.Generate(centre + offset);
    rocks.Generate(centre + offset);
  }

  // The two objects of each kind at 29.9 count; 18 * 18 + 24 * 24 = 900 puts the first offset at
  // exactly 30. That leaves 3 - 2 = 1 canister and 4 - 2 = 2 meteorites to ask for.
  player.Tick(kFrame);
  EXPECT_EQ(Raised("generate_airpotion"), std::vector<nlohmann::json>{1});
  EXPECT_EQ(Raised("generate_meteorite"), std::vector<nlohmann::json>{2});

  // A canister about 7 away makes three, and rocks at 8 and 16 make four. The sizes stay at 1
  // because the first Tick's requests are still in the trace and a met count raises nothing, not
  // even a 0.
  air.Generate(centre + glm::vec3(5, 5, 0));
  for (int i = 0; i < 2; ++i) rocks.Generate(centre + glm::vec3(-8.0f * (i + 1), 0, 0));
  player.Tick(kFrame);
  EXPECT_EQ(Raised("generate_airpotion").size(), 1u) << "three near canisters ask for none";
  EXPECT_EQ(Raised("generate_meteorite").size(), 1u) << "four near meteorites ask for none";
}

// The first Tick asks for 2, and the callback places them at x = 5 and 8 during the raise. The
// second Tick finds them and stays silent, because Items and InstantiateList are one shared list;
// with a copy it would ask again.
TEST_F(MainPlayerTest, TheListsAreTheSpawnersOwnSoNewObjectsCountAtOnce) {
  Data().AirCount = 2;
  Player::MainPlayer& player = EnterPlayer();
  auto& air = EnterSpawner<Factory::AirFactory>("Prefabs/Factory/AirFactory");
  player.Items = air.InstantiateList;
  // Answer each request inside the raise, as the in-game state does.
  Events().AddEvent(EventInfo::GENERATE_AIRPOTION,
                    GameClient::Callback<int>::Named("place", [&](const int& count) {
                      for (int i = 0; i < count; ++i) air.Generate({5.0f + 3.0f * i, 0, 0});
                    }));
  player.Tick(kFrame);
  player.Tick(kFrame);
  EXPECT_EQ(Raised("generate_airpotion"), std::vector<nlohmann::json>{2});
  EXPECT_EQ(air.InstantiateList->size(), 2u);
}

// ---- Steering ----

struct SteeringCase {
  const char* name;
  PlayerDirection direction;
  // Local offsets from the astronaut, one per effect, so the size is also the expected number of
  // effects.
  std::vector<glm::vec3> positions;
  glm::vec3 euler;
};

class SteeringTest : public MainPlayerTest, public ::testing::WithParamInterface<SteeringCase> {};

// One frame of steering makes the effects of the table as children of the astronaut, as level
// objects; each is hidden 0.5 s later and kept for the next thrust.
TEST_P(SteeringTest, MakesItsThrusterEffectsForHalfASecond) {
  const SteeringCase& c = GetParam();
  Player::MainPlayer& player = EnterPlayer();
  Steps(1);
  const std::size_t levelObjects = GameClient::SceneGenerator::LevelObjectCount();

  player.Control(c.direction);
  std::vector<engine::GameObject*> effects = Named("WhiteEffect");
  ASSERT_EQ(effects.size(), c.positions.size());
  EXPECT_EQ(GameClient::SceneGenerator::LevelObjectCount(), levelObjects + c.positions.size());
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const engine::Transform& effect = effects[i]->GetTransform();
    EXPECT_EQ(effect.Parent(), &player.GetTransform());
    EXPECT_EQ(effect.LocalPosition(), c.positions[i]);
    EXPECT_EQ(effect.LocalScale(), glm::vec3(1.0f));
    const glm::quat expected = engine::EulerToQuat(c.euler);
    // q and -q are the same rotation, so the magnitude of the dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(effect.LocalRotation(), expected)), 1.0f, 1e-5f);
  }

  // Control was called by hand and no driver runs, so no new thrust mixes in. At 0.02 s a frame,
  // 24 frames fall just short of the half second and 26 lie just past it.
  Steps(24);  // 0.48 s
  EXPECT_EQ(Shown("WhiteEffect").size(), c.positions.size());
  Steps(2);  // 0.52 s
  EXPECT_TRUE(Shown("WhiteEffect").empty());
  EXPECT_EQ(Named("WhiteEffect").size(), c.positions.size());

  // Steering again shows the same puffs, registered once.
  player.Control(c.direction);
  // Pointers are compared, so new objects that merely look the same would fail here.
  EXPECT_EQ(Shown("WhiteEffect"), effects);
  EXPECT_EQ(GameClient::SceneGenerator::LevelObjectCount(), levelObjects + c.positions.size());
  for (std::size_t i = 0; i < effects.size(); ++i)
    EXPECT_EQ(effects[i]->GetTransform().LocalPosition(), c.positions[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SteeringTest,
    ::testing::Values(
        SteeringCase{"None", PlayerDirection::None, {}, {}},
        SteeringCase{"Left", PlayerDirection::Left, {{0, 0, 0}}, {0, 90, 0}},
        SteeringCase{"Right", PlayerDirection::Right, {{0, 0, 0}}, {0, -90, 0}},
        SteeringCase{"Front", PlayerDirection::Front, {{0.04f, 0, 0}, {-0.04f, 0, 0}}, {90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Front shows two puffs a frame, so ten frames give 20. After 50 frames 100 have been asked for,
// but each stays up for 0.5 / 0.02 = 25 frames, which leaves 50 shown.
TEST_F(MainPlayerTest, SteeringEveryFrameMakesNewEffectsEveryFrame) {
  Player::MainPlayer& player = EnterPlayer();
  Drive(player).Direction = PlayerDirection::Front;
  Steps(10);
  EXPECT_EQ(Shown("WhiteEffect").size(), 20u);
  Steps(40);
  EXPECT_EQ(Shown("WhiteEffect").size(), 2u * 25u) << "each lives half a second";
}

// Finished puffs are used again: the astronaut keeps no more than are ever shown at once, and
// the waiting ones are hidden, so they neither update nor draw. They go with the astronaut.
TEST_F(MainPlayerTest, ThrusterPuffsAreReusedAndNeverOutnumberThoseInFlight) {
  Player::MainPlayer& player = EnterPlayer();
  PlayDriver& driver = Drive(player);
  driver.Direction = PlayerDirection::Front;
  // In the frame one is hidden in, the puffs of the half second since are still shown: that
  // many frames and one of two puffs are in flight while new ones are asked for.
  const std::size_t inFlight = 2u * (static_cast<std::size_t>(std::lround(0.5f / kFrame)) + 1u);
  // inFlight is 2 * (25 + 1) = 52; lround keeps a quotient just below 25 from being cut to 24.
  // Sixty frames are enough to reach that number, and 200 more must not raise it.
  Steps(60);
  EXPECT_EQ(Named("WhiteEffect").size(), inFlight);
  Steps(200);
  EXPECT_EQ(Named("WhiteEffect").size(), inFlight);

  driver.Direction = PlayerDirection::None;
  // 40 frames are 0.8 s, longer than a puff stays up, so all 52 are hidden by now.
  Steps(40);
  const std::vector<engine::GameObject*> waiting = Named("WhiteEffect");
  ASSERT_EQ(waiting.size(), inFlight);
  for (const engine::GameObject* puff : waiting) {
    EXPECT_FALSE(puff->ActiveSelf());
    EXPECT_EQ(puff->GetTransform().Parent(), &player.GetTransform());
    for (const auto* effect : puff->GetComponentsInChildren<engine::ParticleEffect>())
      EXPECT_TRUE(effect->Particles().empty());
  }
  // Some destroyed by others: the rest are still used, and the astronaut makes up the loss.
  for (std::size_t i = 0; i < waiting.size(); i += 3) Scene().DestroyNow(*waiting[i]);
  // Indices 0, 3, ... 51 are 18 puffs, which leaves 34. Left uses one a frame, so 20 frames take
  // 20 of the 34 and none has to be made. Front then needs more than are left and brings the
  // number back to 52.
  const std::size_t left = Named("WhiteEffect").size();
  driver.Direction = PlayerDirection::Left;
  Steps(20);
  EXPECT_EQ(Named("WhiteEffect").size(), left);
  EXPECT_EQ(Shown("WhiteEffect").size(), 20u);
  driver.Direction = PlayerDirection::Front;
  Steps(60);
  EXPECT_EQ(Named("WhiteEffect").size(), inFlight);

  // The puffs are children of the astronaut and go with it. The driver is still playing, so the
  // two frames below also run it with a Target that is gone.
  Scene().DestroyNow(player.GetGameObject());
  EXPECT_TRUE(Named("WhiteEffect").empty());
  Steps(2);
}

// A positive torque turns counter-clockwise: Left turns the heading toward -x, Right toward +x.
TEST_F(MainPlayerTest, LeftTurnsCounterClockwiseAndRightClockwise) {
  for (PlayerDirection direction : {PlayerDirection::Left, PlayerDirection::Right}) {
    SCOPED_TRACE(static_cast<int>(direction));
    Player::MainPlayer& player = EnterPlayer();
    PlayDriver& driver = Drive(player);
    driver.Direction = direction;
    Steps(30);
    const auto* body = player.GetGameObject().GetComponent<engine::RigidBody2D>();
    // Left gives a positive angular velocity, Right a negative one, and sign lets the same checks
    // serve both. Turning counter-clockwise tips Up toward -x, hence the opposite sign there; 0.2
    // is a tilt of about 11.5 degrees.
    const float sign = direction == PlayerDirection::Left ? 1.0f : -1.0f;
    EXPECT_GT(sign * body->AngularVelocity(), 10.0f);
    EXPECT_GT(-sign * player.GetTransform().Up().x, 0.2f);
    // The next direction enters a new astronaut at the same place, so the old one must be gone
    // first or the two bodies would overlap.
    Scene().DestroyNow(driver.GetGameObject());
    Scene().DestroyNow(player.GetGameObject());
  }
}

// Tick and Control still run in each frame, so the exact zeros also show that no gravity acts on
// the resting astronaut.
TEST_F(MainPlayerTest, NoneAppliesNothing) {
  Player::MainPlayer& player = EnterPlayer();
  Drive(player).Direction = PlayerDirection::None;
  Steps(30);
  const auto* body = player.GetGameObject().GetComponent<engine::RigidBody2D>();
  EXPECT_EQ(body->AngularVelocity(), 0.0f);
  EXPECT_EQ(body->LinearVelocity(), glm::vec2(0.0f));
}

// The push goes along the astronaut's own up axis: turned a quarter left, it goes toward -x.
TEST_F(MainPlayerTest, FrontPushesAlongTheAstronautsUpAxis) {
  Player::MainPlayer& player = EnterPlayer();
  // This takes the up axis from (0, 1) to (-1, 0). A push along the world's y axis would show in
  // velocity.y instead.
  player.GetTransform().SetEulerAngles({0, 0, 90});
  Drive(player).Direction = PlayerDirection::Front;
  Steps(30);
  const glm::vec2 velocity =
      player.GetGameObject().GetComponent<engine::RigidBody2D>()->LinearVelocity();
  EXPECT_LT(velocity.x, -0.3f);
  EXPECT_NEAR(velocity.y, 0.0f, 1e-3f);
}

// ---- Keyboard nudge ----

TEST_F(MainPlayerTest, ArrowKeysNudgeOneUnitPerFrameWhilePlayIsNotRunning) {
  Player::MainPlayer& player = EnterPlayer({3, 4, 0});
  Steps(1);
  const struct {
    std::vector<const char*> keys;
    glm::vec3 perFrame;
  } cases[] = {
      {{"left", "right"}, {0, 0, 0}},
      {{"up", "left"}, {-1, 1, 0}},
      {{"down"}, {0, -1, 0}},
      {{"right", "up", "down"}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.front());
    for (const char* key : c.keys) Key(key, true);
    const glm::vec3 before = player.GetTransform().Position();
    Steps(3);
    const glm::vec3 moved = player.GetTransform().Position() - before;
    EXPECT_NEAR(moved.x, 3 * c.perFrame.x, 1e-4f);
    EXPECT_NEAR(moved.y, 3 * c.perFrame.y, 1e-4f);
    EXPECT_EQ(moved.z, 0.0f);
    // The first move marks the game as assisted; keys that cancel out move nothing.
    EXPECT_EQ(player.Nudged, c.perFrame != glm::vec3(0.0f) || c.keys.size() != 2);
    for (const char* key : c.keys) Key(key, false);
    Steps(1);
  }
  EXPECT_TRUE(Raised("airvalue_change").empty()) << "nobody ticked the player";
}

// ---- Porting and arrival ----

TEST_F(MainPlayerTest, ArrivalIsRaisedOnTheFirstFrameAndOncePerDeliveryAtTheCommandModule) {
  engine::GameObject& command = GameClient::SceneGenerator::GeneratePrefab("Prefabs/Command");
  command.GetTransform().SetPosition({40, 0, 0});
  Player::MainPlayer& player = EnterPlayer();
  // Entering alone raises nothing; the first frame does. The five frames after it leave the count
  // at 1, so an unchanged state is not reported again.
  EXPECT_TRUE(Raised("player_arrive").empty());
  Steps(1);
  EXPECT_EQ(Raised("player_arrive").size(), 1u) << "the first sample is passed on";
  Steps(5);
  EXPECT_EQ(Raised("player_arrive").size(), 1u);

  auto visitCommand = [&] {
    player.GetTransform().SetPosition({40, 0, 0});
    Steps(3);
    player.GetTransform().SetPosition({0, 0, 0});
    Steps(3);
  };
  visitCommand();
  EXPECT_EQ(Raised("player_arrive").size(), 1u) << "a visit without a crew member says nothing";

  // IsPorter is set within this call, before a frame runs. Setting it raises no arrival; the visit
  // that clears it does. The second round shows that the watch goes on after a delivery.
  Events().InvokeEvent(EventInfo::PLAYER_DOPORTER);
  EXPECT_TRUE(player.IsPorter);
  Steps(3);
  EXPECT_EQ(Raised("player_arrive").size(), 1u);
  visitCommand();
  EXPECT_FALSE(player.IsPorter);
  EXPECT_EQ(Raised("player_arrive").size(), 2u);

  Events().InvokeEvent(EventInfo::PLAYER_DOPORTER);
  Steps(2);
  visitCommand();
  EXPECT_EQ(Raised("player_arrive").size(), 3u);
}

// Towing a member home, the astronaut is drawn to the module once near it, so stopping a metre
// or two short still delivers; free, or beyond the reach, it is left where it is.
TEST_F(MainPlayerTest, TheModuleDrawsInAnAstronautTowingAMemberHome) {
  const glm::vec3 module{40, 0, 0};
  engine::GameObject& command = GameClient::SceneGenerator::GeneratePrefab("Prefabs/Command");
  command.GetTransform().SetPosition(module);
  const struct {
    const char* Name;
    float Off;  // from the module's centre; the catch is at 2.2
    bool Towing;
    bool Delivered;  // within two seconds; else it has not moved
  } cases[] = {
      {"towing, two metres short", 4.2f, true, true},
      {"towing, one metre short", 3.2f, true, true},
      {"towing, beyond the reach", 5.1f, true, false},
      {"free, one metre short", 3.2f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Player::MainPlayer& player = EnterPlayer(module + glm::vec3(0, -c.Off, 0));
    player.CommandTr = command.TransformRef();
    Drive(player);
    Steps(1);
    Events().InvokeEvent(EventInfo::PLAYER_DOPORTER);
    player.IsPorter = c.Towing;
    const std::size_t arrivals = Raised("player_arrive").size();
    Steps(120);
    EXPECT_EQ(Raised("player_arrive").size() > arrivals, c.Delivered);
    const glm::vec3 at = player.GetTransform().Position();
    EXPECT_NEAR(at.x, module.x, 1e-3f) << "straight toward the module";
    if (!c.Delivered) {
      EXPECT_NEAR(at.y, -c.Off, 1e-3f);
    }
    Scene().DestroyNow(player.GetGameObject());
    Steps(1);
  }
}

// The astronaut is destroyed while IsPorter is true, when a delivery could still follow. The one
// raise counted is that of the first frame.
TEST_F(MainPlayerTest, ArrivalWatchEndsWithTheAstronaut) {
  Player::MainPlayer& player = EnterPlayer();
  Steps(1);
  player.IsPorter = true;
  Steps(1);
  Scene().DestroyNow(player.GetGameObject());
  Steps(3);
  EXPECT_EQ(Raised("player_arrive").size(), 1u);
}

// The clearing is done by the time StartRoutine returns, since the event is invoked with no frame
// between. The air potion event can still be found afterwards but has no callbacks left.
TEST_F(MainPlayerTest, ExitClearsThePlayersEventNames) {
  Player::MainPlayer& player = EnterPlayer();
  Steps(1);
  player.StartRoutine(player.OnExit());
  Events().InvokeEvent(EventInfo::PLAYER_DOPORTER);
  EXPECT_FALSE(player.IsPorter);
  EXPECT_EQ(Events().Find(EventInfo::COLLIDE_AIRPOTION)->Count(), 0u);
}

// ---- The astronaut's body ----

// Rocks are solid to the astronaut and heavy: flying into one stops at its surface and hardly
// moves it.
TEST_F(MainPlayerTest, AstronautBumpsIntoRocksWithoutShovingThemAway) {
  Player::MainPlayer& player = EnterPlayer({-4, 0, 0});
  engine::GameObject& rock =
      GameClient::SceneGenerator::GeneratePrefab("Prefabs/Field/Meteorite_01");
  rock.GetTransform().SetPosition({0, 0, 0});
  auto& rockBody = *rock.GetComponent<engine::RigidBody2D>();
  // The rock is brought to rest so that movement measured at the end comes from the bump.
  rockBody.SetLinearVelocity({0, 0});
  rockBody.SetAngularVelocity(0);
  // At 4 units a second, 100 frames or 2 s would carry the astronaut from x = -4 to about 4 if
  // nothing stopped it.
  player.GetGameObject().GetComponent<engine::RigidBody2D>()->SetLinearVelocity({4, 0});
  // The largest x over the frames is kept, since the final position would miss an astronaut that
  // went in and was pushed out again.
  float furthest = -100.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    furthest = std::max(furthest, player.GetTransform().Position().x);
  }
  EXPECT_LT(furthest, -1.0f) << "the astronaut passed into the rock";
  EXPECT_LT(glm::length(rock.GetTransform().Position()), 0.3f);
}

}  // namespace
}  // namespace PlayfieldTest
