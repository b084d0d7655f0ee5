#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/EventInfo.h"
#include "playfield/RockClearance.h"
#include "tests/playfield/PlayerFieldFixture.h"

namespace PlayfieldTest {
namespace {

// How far the object's meshes, as drawn now, reach from its centre along `direction`.
float DrawnReach(const engine::GameObject& object, glm::vec2 direction) {
  const glm::vec2 centre(object.GetTransform().Position());
  float reach = 0.0f;
  for (const engine::MeshRenderer* renderer :
       object.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Mesh* mesh = renderer->GetMesh();
    if (!mesh) continue;
    const glm::mat4& toWorld = renderer->GetTransform().LocalToWorld();
    for (const glm::vec3& point : mesh->Positions())
      reach = std::max(reach,
                       glm::dot(glm::vec2(toWorld * glm::vec4(point, 1.0f)) - centre, direction));
  }
  return reach;
}

using GameClient::EventInfo;

class SpawnersTest : public PlayerFieldTest {
 protected:
  std::vector<int> Numbers(const Factory::AirFactory& air) {
    std::vector<int> numbers;
    for (const auto& canister : *air.InstantiateList) numbers.push_back(canister->Idx);
    return numbers;
  }

  Factory::AirFactory& EnterAir() {
    return EnterSpawner<Factory::AirFactory>("Prefabs/Factory/AirFactory");
  }
};

// A canister drawn overlapping the astronaut is taken: at its helmet, its feet, its arms and
// between. The astronaut is longer than wide, its trigger a circle; the canister's reach makes up
// for it (canisters were seen over the helmet and boots, not taken).
TEST_F(SpawnersTest, ACanisterDrawnOverlappingTheAstronautAnywhereIsTaken) {
  constexpr float kOverlap = 0.05f;
  const struct {
    const char* Name;
    glm::vec2 Direction;
  } cases[] = {
      {"at the helmet", {0, 1}},
      {"at the boots", {0, -1}},
      {"at an arm", {1, 0}},
      {"by the shoulder", glm::normalize(glm::vec2(-1, 1))},
      {"by a knee", glm::normalize(glm::vec2(1, -1))},
  };
  Player::MainPlayer& player = EnterPlayer();
  Factory::AirFactory& air = EnterAir();
  Steps(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    air.Generate({0, 0, 0});
    engine::GameObject& canister = (*air.InstantiateList).back()->GetGameObject();
    const float apart = DrawnReach(player.GetGameObject(), c.Direction) +
                        DrawnReach(canister, -c.Direction) - kOverlap;
    canister.GetTransform().SetPosition(glm::vec3(c.Direction * apart, 0.0f));
    const std::size_t before = Raised("collide_airpotion").size();
    Steps(2);
    EXPECT_EQ(Raised("collide_airpotion").size(), before + 1) << "apart " << apart;
    for (const auto& left : *air.InstantiateList)
      if (left) Scene().DestroyNow(left->GetGameObject());
    air.InstantiateList->clear();
    Steps(1);
  }
}

// Canisters were seen inside and behind rocks, where they cannot be taken: each one placed over a
// rock as drawn goes straight out from it, with room to reach; one clear of every rock stays.
TEST_F(SpawnersTest, ACanisterPlacedOverARockIsMovedClearOfIt) {
  Factory::AirFactory& air = EnterAir();
  auto& rocks = EnterSpawner<Factory::MeteoriteFactory>("Prefabs/Factory/MeteoriteFactory");
  for (int i = 0; i < 4; ++i) rocks.Generate({10.0f * static_cast<float>(i), 0, 0});
  const glm::vec3 clear{0, 30, 0};
  const std::vector<glm::vec3> placed = {
      {0, 0, 0}, {10.3f, 0.2f, 0}, {20, -1.0f, 0}, {31.5f, 0, 0}, clear};
  for (const glm::vec3& at : placed) air.Generate(at);
  Factory::KeepCanistersClearOfRocks(*air.InstantiateList, *rocks.InstantiateList);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::GameObject& canister = (*air.InstantiateList)[i]->GetGameObject();
    const glm::vec3 now = canister.GetTransform().Position();
    for (const auto& rock : *rocks.InstantiateList) {
      const float gap = glm::distance(now, rock->GetTransform().Position()) -
                        Factory::DrawnRadius(*rock) - Factory::DrawnRadius(canister);
      EXPECT_GE(gap, Factory::kCanisterRockGap - 1e-3f);
    }
    // Straight out: still on the line from the rock's centre through where it was placed.
    const glm::vec3 rock =
        (*rocks.InstantiateList)[std::min<std::size_t>(i, 3)]->GetTransform().Position();
    if (placed[i] != rock && placed[i] != clear) {
      EXPECT_GT(glm::dot(glm::normalize(now - rock), glm::normalize(placed[i] - rock)), 0.999f);
    }
  }
  EXPECT_EQ((*air.InstantiateList)[4]->GetTransform().Position(), clear);
  EXPECT_GT(Factory::DrawnRadius(*(*rocks.InstantiateList)[0]), 0.5f);
}

// Numbers start at 1 and follow the order of the Generate calls.
TEST_F(SpawnersTest, CanistersAreNumberedInOrderAndPlacedWhereAsked) {
  Factory::AirFactory& air = EnterAir();
  air.Generate({1, 2, 3});
  air.Generate({-4, 5, 0});
  EXPECT_EQ(Numbers(air), (std::vector<int>{1, 2}));
  EXPECT_EQ((*air.InstantiateList)[1]->GetTransform().Position(), glm::vec3(-4, 5, 0));
  EXPECT_EQ(GameClient::SceneGenerator::LevelObjectCount(), 3u) << "spawner and two canisters";
}

// The astronaut touches canister 2: the list keeps 1 and 3, canister 2 goes at the end of the
// frame, and the next canister is number 4.
TEST_F(SpawnersTest, PickingUpTheSecondOfThreeLeavesOneAndThreeAndTheNextIsFour) {
  Player::MainPlayer& player = EnterPlayer();
  Factory::AirFactory& air = EnterAir();
  air.Generate({-10, 0, 0});
  air.Generate({0.3f, 0, 0});
  air.Generate({10, 0, 0});
  // A Ref reads as false once its object is destroyed, so it can be tested after the frame, when a
  // plain pointer would dangle.
  const engine::Ref<engine::GameObject> second = (*air.InstantiateList)[1]->GetGameObject().AsRef();
  // Low enough for the refill to show. No driver ticks the player, so no air is used and the gauge
  // is exactly 90 afterwards.
  player.AirGauge = 12.0f;

  Steps(1);

  EXPECT_EQ(Numbers(air), (std::vector<int>{1, 3}));
  EXPECT_FALSE(second) << "the picked canister is destroyed by the end of the frame";
  EXPECT_EQ(player.AirGauge, 90.0f);
  const nlohmann::json picked = {{"idx", 2}};
  EXPECT_EQ(Raised("collide_airpotion"), std::vector<nlohmann::json>{picked});
  // Two canisters are listed, so a number taken from the list size would be 3 again; 4 shows that
  // the spawner counts on.
  air.Generate({20, 0, 0});
  EXPECT_EQ(Numbers(air), (std::vector<int>{1, 3, 4}));
}

// The refill runs first and can still see the canister in the list and in the scene; the
// spawner then takes it out of the list, while its object lives to the end of the frame.
TEST_F(SpawnersTest, RefillRunsBeforeRemovalOnOneContact) {
  Player::MainPlayer& player = EnterPlayer();
  struct Seen {
    float air;
    std::size_t listed;
    bool alive;
  };
  std::vector<Seen> betweenSeen, afterSeen;
  Factory::AirFactory* air = nullptr;
  // The probes read air when the event is raised, not when they are added, so it may still be null
  // at the first AddEvent.
  auto probe = [&](std::vector<Seen>& into) {
    return [&](const Item::Oxygen& canister) {
      into.push_back({player.AirGauge, air->InstantiateList->size(), canister.IsAlive()});
    };
  };
  // The place of this call matters: the refill was added in EnterPlayer and the removal is added
  // in EnterAir, so this probe runs between them and the second one after both.
  Events().AddEvent(EventInfo::COLLIDE_AIRPOTION,
                    GameClient::Callback<Item::Oxygen>::Named("between", probe(betweenSeen)));
  air = &EnterAir();
  Events().AddEvent(EventInfo::COLLIDE_AIRPOTION,
                    GameClient::Callback<Item::Oxygen>::Named("after", probe(afterSeen)));
  // About 4.2 away, so it is not touched. It stays listed, which is why the probes later count 2
  // and then 1.
  air->Generate({3, 3, 0});
  player.AirGauge = 12.0f;
  Steps(1);
  EXPECT_TRUE(Raised("collide_airpotion").empty()) << "a canister out of reach is not touched";

  air->Generate({0, 0.4f, 0});
  Steps(1);

  ASSERT_EQ(betweenSeen.size(), 1u);
  ASSERT_EQ(afterSeen.size(), 1u);
  EXPECT_EQ(betweenSeen[0].air, 90.0f) << "refilled before the spawner's turn";
  EXPECT_EQ(betweenSeen[0].listed, 2u);
  EXPECT_EQ(afterSeen[0].listed, 1u);
  EXPECT_TRUE(afterSeen[0].alive);
  EXPECT_EQ(runtime.GetLog().Count(" Player Get Air ! "), 1u);
  // The burst has no parent, so it outlives the canister destroyed in this frame. 48 further
  // frames are 0.96 s and 52 are 1.04 s, on either side of its one second. Unlike the thruster
  // puffs it is destroyed, not hidden.
  const std::vector<engine::GameObject*> bursts = Named("YellowEffect");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->GetTransform().Parent(), nullptr);
  EXPECT_EQ(bursts[0]->GetTransform().Position(), glm::vec3(0, 0.4f, 0));
  Steps(48);
  EXPECT_EQ(Named("YellowEffect").size(), 1u);
  Steps(4);
  EXPECT_TRUE(Named("YellowEffect").empty()) << "the burst goes a second later";
}

// Two bodies tagged "Player" touch one canister in the same physics step: the event is raised
// twice, both refill, and the second finds nothing to remove (the other canister stays).
TEST_F(SpawnersTest, SecondContactInTheSameFrameRefillsAgainAndRemovesNothing) {
  Player::MainPlayer& player = EnterPlayer();
  Factory::AirFactory& air = EnterAir();
  engine::GameObject& twin = Scene().CreateObject("Twin");
  twin.SetTag("Player");
  // The canister at 0.4 lies midway between the astronaut at 0 and the twin at 0.8, so both touch
  // it in the same step.
  twin.GetTransform().SetPosition({0.8f, 0, 0});
  twin.AddComponent<engine::RigidBody2D>();
  twin.AddComponent<engine::CircleCollider2D>().IsTrigger = true;
  air.Generate({-10, 0, 0});
  air.Generate({0.4f, 0, 0});
  player.AirGauge = 30.0f;

  Steps(1);

  EXPECT_EQ(Raised("collide_airpotion").size(), 2u);
  EXPECT_EQ(runtime.GetLog().Count(" Player Get Air ! "), 2u);
  EXPECT_EQ(Named("YellowEffect").size(), 2u);
  // Two refills from 30 still end at 90, so they do not add up.
  EXPECT_EQ(player.AirGauge, 90.0f);
  EXPECT_EQ(Numbers(air), std::vector<int>{1});
}

// The spawner's exit takes the astronaut's refill off the event along with its own removal, so the
// gauge stays at 20 and the canister stays listed and alive. Generate still works after the exit.
// Two frames of contact raise the event once, at the start of the touch.
TEST_F(SpawnersTest, AfterTheSpawnersExitATouchDoesNothing) {
  Player::MainPlayer& player = EnterPlayer();
  Factory::AirFactory& air = EnterAir();
  Steps(1);
  air.StartRoutine(air.OnExit());
  air.Generate({0.2f, 0, 0});
  player.AirGauge = 20.0f;
  Steps(2);
  EXPECT_EQ(Raised("collide_airpotion").size(), 1u) << "the canister still raises the event";
  EXPECT_EQ(player.AirGauge, 20.0f);
  EXPECT_EQ(Numbers(air), std::vector<int>{1});
  EXPECT_EQ(Named("Item_Oxygen").size(), 1u);
}

TEST_F(SpawnersTest, CanisterIgnoresBodiesNotTaggedPlayer) {
  Factory::AirFactory& air = EnterAir();
  engine::GameObject& rock =
      GameClient::SceneGenerator::GeneratePrefab("Prefabs/Field/Meteorite_02");
  rock.GetTransform().SetPosition({0, 0, 0});
  air.Generate({0.5f, 0, 0});
  Steps(2);
  EXPECT_TRUE(Raised("collide_airpotion").empty());
  EXPECT_EQ(air.InstantiateList->size(), 1u);
}

// ---- Meteorites ----

TEST_F(SpawnersTest, FourMeteoriteLooksAreChosenAboutEquallyOften) {
  auto& rocks = EnterSpawner<Factory::MeteoriteFactory>("Prefabs/Factory/MeteoriteFactory");
  constexpr int kCount = 800;
  // A grid 40 wide with 10 units between rocks: i = 85 goes to column 5, row 2, at (50, 20, 0).
  // The index gives back the place, so the loop below also proves the list order.
  for (int i = 0; i < kCount; ++i) rocks.Generate({10.0f * (i % 40), 10.0f * (i / 40), 0});

  ASSERT_EQ(rocks.InstantiateList->size(), static_cast<std::size_t>(kCount));
  std::map<std::string, int> looks;
  // No frame has been stepped, so the rocks have not moved and positions can be compared exactly.
  for (std::size_t i = 0; i < rocks.InstantiateList->size(); ++i) {
    const engine::GameObject& rock = *(*rocks.InstantiateList)[i];
    ++looks[rock.Name()];
    const int index = static_cast<int>(i);
    ASSERT_EQ(rock.GetTransform().Position(),
              glm::vec3(10.0f * (index % 40), 10.0f * (index / 40), 0));
  }
  ASSERT_EQ(looks.size(), 4u);
  for (const char* name : {"Meteorite_01", "Meteorite_02", "Meteorite_03", "Meteorite_04"}) {
    SCOPED_TRACE(name);
    // 200 expected; four standard deviations is about 49.
    EXPECT_GT(looks[name], 150);
    EXPECT_LT(looks[name], 250);
  }
}

TEST_F(SpawnersTest, TheFourRocksDifferInLookAndAreSolidBodies) {
  const engine::GameObject& astronaut =
      GameClient::SceneGenerator::GeneratePrefab(GameClient::PrefabPath::PLAYER_MAIN);
  const float astronautMass = astronaut.GetComponent<engine::RigidBody2D>()->Mass;
  std::set<std::string> shapes;
  for (const char* path : {"Prefabs/Field/Meteorite_01", "Prefabs/Field/Meteorite_02",
                           "Prefabs/Field/Meteorite_03", "Prefabs/Field/Meteorite_04"}) {
    SCOPED_TRACE(path);
    engine::GameObject& rock = GameClient::SceneGenerator::GeneratePrefab(path);
    const auto* body = rock.GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Type, engine::BodyType::Dynamic);
    // Pushed, a rock gives way slowly: the astronaut is never boxed in, nor does it bat rocks away.
    EXPECT_GE(body->Mass, 5.0f * astronautMass);
    const auto* circle = rock.GetComponentInChildren<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->IsTrigger);
    const auto* look = rock.GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    shapes.insert(look->Shape().dump());
  }
  EXPECT_EQ(shapes.size(), 4u);
}

// Objects at the release distance or beyond are destroyed and leave the list; nearer ones stay
// in list order, whatever the kind of spawner.
TEST_F(SpawnersTest, ObjectsFarFromTheCentreAreDestroyedAndLeaveTheList) {
  Factory::AirFactory& air = EnterAir();
  auto& rocks = EnterSpawner<Factory::MeteoriteFactory>("Prefabs/Factory/MeteoriteFactory");
  const glm::vec3 centre{5, 0, 0};
  // The distances from the centre are 0, 89, 89.9, 90, 300 and about 60.2. With a limit of 90 the
  // third just stays, and the fourth, exactly on it, goes.
  const std::vector<glm::vec3> places = {{5, 0, 0},  {94, 0, 0},  {5, -89.9f, 0},
                                         {95, 0, 0}, {5, 300, 0}, {-40, 40, 0}};
  const std::vector<bool> stays = {true, true, true, false, false, true};
  for (const glm::vec3& place : places) {
    air.Generate(place);
    rocks.Generate(place);
  }
  // Taken before the release: the lists shrink then, and their indices no longer match those of
  // places.
  const std::vector<engine::Ref<engine::GameObject>> rockRefs = *rocks.InstantiateList;
  std::vector<engine::Ref<engine::GameObject>> canisterRefs;
  for (const auto& canister : *air.InstantiateList)
    canisterRefs.push_back(canister->GetGameObject().AsRef());
  // Released before a frame runs, so the distances are exactly those of the table. The step after
  // it completes the destruction.
  air.ReleaseFarFrom(centre, 90.0f);
  rocks.ReleaseFarFrom(centre, 90.0f);
  Steps(1);
  std::vector<int> expectedNumbers;
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<bool>(canisterRefs[i]), stays[i]);
    EXPECT_EQ(static_cast<bool>(rockRefs[i]), stays[i]);
    // Place i was generated as number i + 1. Places 0, 1, 2 and 5 stay, which gives 1, 2, 3 and 6.
    if (stays[i]) expectedNumbers.push_back(static_cast<int>(i) + 1);
  }
  EXPECT_EQ(Numbers(air), expectedNumbers);
  ASSERT_EQ(rocks.InstantiateList->size(), expectedNumbers.size());
  // Rocks are matched against the snapshot by the same numbers: the fourth one left must be
  // rockRefs[6 - 1].
  for (std::size_t i = 0; i < expectedNumbers.size(); ++i)
    EXPECT_EQ((*rocks.InstantiateList)[i],
              rockRefs[static_cast<std::size_t>(expectedNumbers[i] - 1)]);
}

}  // namespace
}  // namespace PlayfieldTest
