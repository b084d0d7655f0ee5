/*
 * Tests how the crew is thrown out from the centre of its group and where each member lands.
 * CrewGroup builds a world with the shipped prefab, and Disperse or the space key starts a throw
 * of 5 s. ReplayThrow repeats the random draws from the same seed, so a test seeds the runtime's
 * generator right before the throw and compares the landings with the replay. Other tests cover a
 * throw that meets a member in tow, one already delivered, one still in flight or one that is
 * missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "framework/SceneGenerator.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/CharacterDisperser.h"
#include "playfield/SpreadAngles.h"
#include "playfield/Vincent.h"
#include "tests/playfield/crew_fixtures/CrewWorld.h"

namespace {

using CrewTest::CrewWorld;
using Player::EUnitState;

// This order fixes the indices used throughout: 0 is Alex, 1 is Ann, 2 is Vincent, both in
// CrewGroup::members and in the landings of ReplayThrow.
const char* const kNames[] = {"Alex", "Ann", "Vincent"};

// The shipped crew group, instantiated and entered as the in-game state does, over the shipped
// data (Vincent 45-60, Ann 70-85, Alex 95-115 from the centre).
struct CrewGroup {
  explicit CrewGroup(std::uint64_t seed = 1) : world(VOIDRIFT_DATA_DIR, seed) {}

  // Kept apart from the constructor because the ASSERT macros need a function that returns void.
  // It also lets a test change the data or bring in the astronaut before the crew exists.
  void Build() {
    group = &GameClient::SceneGenerator::GeneratePrefab("Prefabs/NPCGroup");
    disperser = group->GetComponent<CharacterDisperser>();
    ASSERT_NE(disperser, nullptr);
    for (const char* name : kNames) {
      engine::GameObject* object = group->Find(name);
      ASSERT_NE(object, nullptr) << name;
      auto* member = object->GetComponent<Player::AbstractRefugee>();
      ASSERT_NE(member, nullptr) << name;
      world.Enter(*member);
      members.push_back(member);
    }
  }

  Player::AbstractRefugee& Member(int index) { return *members[index]; }

  // The key stays down for exactly one frame, so the throw starts within that step. Frame counts
  // after this call are counted from the frame of the press.
  void PressSpace() {
    world.Key("space", true);
    world.Steps(1);
    world.Key("space", false);
  }

  CrewWorld world;
  engine::GameObject* group = nullptr;
  CharacterDisperser* disperser = nullptr;
  // Plain pointers, not Refs: once a test destroys a member, its slot must not be used any more.
  std::vector<Player::AbstractRefugee*> members;  // Alex, Ann, Vincent
};

// Where one throw sends each member, replayed from the seed in the order of the draws.
struct Landing {
  glm::vec3 position;
  glm::vec3 euler;
};

// Works on a generator of its own, so calling it before or after the throw does not disturb the
// runtime's draws. It reads the distance ranges from the DataManager, so these must be the same as
// at the time of the throw.
std::vector<Landing> ReplayThrow(std::uint64_t seed) {
  const GameClient::DataManager& data = GameClient::DataManager::Instance();
  engine::Random replay(seed);
  // The spread angles are drawn first, for the whole crew. After them each member takes four
  // draws: distance, then the x, y and z rotation. Any draw added, dropped or moved in the
  // disperser shifts the later values and has to be mirrored here.
  const std::vector<float> a = DrawSpreadAngles(replay, 3, CREW_SPREAD);
  const float ranges[][2] = {{data.AlexMinDistance, data.AlexMaxDistance},
                             {data.AnnMinDistance, data.AnnMaxDistance},
                             {data.VincentMinDistance, data.VincentMaxDistance}};
  // The angles are handed out in reverse: Alex gets the third, Ann the second and Vincent the
  // first. Going counter-clockwise, the order is therefore Vincent, Ann, Alex.
  const int angle[] = {2, 1, 0};
  std::vector<Landing> landings;
  for (int i = 0; i < 3; ++i) {
    Landing landing;
    const float d = replay.Range(ranges[i][0], ranges[i][1]);
    landing.position = SpreadDirection(a[angle[i]]) * d;
    landing.euler.x = replay.Range(-180.0f, 180.0f);
    landing.euler.y = replay.Range(-180.0f, 180.0f);
    landing.euler.z = replay.Range(-180.0f, 180.0f);
    landings.push_back(landing);
  }
  return landings;
}

void ExpectLanded(const engine::Transform& member, const Landing& landing) {
  // Local, because the throw is laid out around the centre of the group.
  const glm::vec3 p = member.LocalPosition();
  EXPECT_NEAR(p.x, landing.position.x, 1e-3f);
  EXPECT_NEAR(p.y, landing.position.y, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped. A result of 1 means equal orientation. Comparing Euler angles would fail for equal
  // rotations written with different angles.
  const float alignment =
      std::abs(glm::dot(member.LocalRotation(), engine::EulerToQuat(landing.euler)));
  EXPECT_NEAR(alignment, 1.0f, 1e-4f);
}

float Degrees(const glm::vec3& p) {
  return glm::degrees(std::atan2(p.y, p.x));
}

// How far counter-clockwise `to` lies beyond `from`, in [0, 360).
float Beyond(float from, float to) {
  // fmod keeps the sign of its first argument, so a negative turn gets a full circle added. From
  // 170 to -70 degrees the difference is -240, which becomes 120.
  const float turn = std::fmod(to - from, 360.0f);
  return turn < 0.0f ? turn + 360.0f : turn;
}

// The slack of 0.01 absorbs rounding when a length or angle is computed back from a position.
void ExpectWithin(float value, float low, float high) {
  EXPECT_GE(value, low - 1e-2f);
  EXPECT_LE(value, high + 1e-2f);
}

// Counts the distance keys with at least one approach line, which is the number of groups a single
// arrival adds to ApprochDialogue. The break keeps a key with several approach lines from counting
// more than once.
std::size_t ApproachGroupCount(GameClient::EUnitType unit) {
  std::size_t count = 0;
  for (const auto& [distance, lines] : GameClient::DataManager::Instance().GetDialuges(unit)) {
    (void)distance;
    for (const GameClient::DialogueData& line : lines) {
      if (line.EventType == GameClient::DialogueEventType::Approche) {
        ++count;
        break;
      }
    }
  }
  return count;
}

TEST(DispersalTest, GroupHoldsTheThreeMembersAtItsCentreWithTriggerBodies) {
  CrewGroup g;
  g.Build();
  // The disperser sits on the group object itself and looks for the members among its own
  // children.
  EXPECT_EQ(g.disperser->CharacterGroup.Get(), &g.group->GetTransform());
  EXPECT_NE(dynamic_cast<Player::Alex*>(&g.Member(0)), nullptr);
  EXPECT_NE(dynamic_cast<Player::Ann*>(&g.Member(1)), nullptr);
  EXPECT_NE(dynamic_cast<Player::Vincent*>(&g.Member(2)), nullptr);
  for (Player::AbstractRefugee* member : g.members) {
    engine::GameObject& object = member->GetGameObject();
    SCOPED_TRACE(object.Name());
    EXPECT_EQ(object.GetTransform().Parent(), &g.group->GetTransform());
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(0.0f));
    auto* body = object.GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Type, engine::BodyType::Kinematic);
    auto* trigger = object.GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger);
    EXPECT_EQ(member->GetUnitState(), EUnitState::None);
  }
}

TEST(DispersalTest, DrawsInOrderAndEachMemberArrivesWhereItsDrawsSendIt) {
  CrewGroup g;
  g.Build();
  // Seeded after Build, so that draws made during the setup cannot shift the sequence that
  // ReplayThrow starts from.
  g.world.Runtime.GetRandom().Seed(77);
  g.disperser->Disperse();
  const std::vector<Landing> expected = ReplayThrow(77);

  // At 298 of 300 frames everyone must still be in flight. The three further steps go one frame
  // past the end, so the check does not hang on the exact frame of landing.
  g.world.Steps(CrewWorld::FramesFor(5.0f) - 2);
  for (Player::AbstractRefugee* member : g.members) EXPECT_FALSE(member->IsArrive);
  g.world.Steps(3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    ExpectLanded(g.Member(i).GetTransform(), expected[i]);
    EXPECT_TRUE(g.Member(i).IsArrive);
    EXPECT_EQ(g.Member(i).GetUnitState(), EUnitState::Approch);
    EXPECT_NEAR(g.Member(i).InitDist, glm::length(expected[i].position), 1e-3f);
    EXPECT_FALSE(g.Member(i).ApprochDialogue.empty());
  }
}

TEST(DispersalTest, SameSeedSameLandingPlaces) {
  // Each run gets its own world, which ends with the lambda, so the positions are copied out. Here
  // the seed goes in through the constructor, which puts any draws made while building under the
  // test too.
  const auto landAll = [](std::uint64_t seed) {
    CrewGroup run(seed);
    run.Build();
    run.disperser->Disperse();
    run.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
    std::vector<glm::vec3> places;
    for (Player::AbstractRefugee* member : run.members)
      places.push_back(member->GetTransform().Position());
    return places;
  };
  EXPECT_EQ(landAll(3), landAll(3));
  EXPECT_NE(landAll(3), landAll(4));
}

TEST(DispersalTest, MembersLandAroundTheCircleInTheirOwnRanges) {
  CrewGroup g;
  g.Build();
  // One group is thrown 25 times, so all but the first throw start from the previous landing
  // places. The distances must still be measured from the centre. Seeding in each round lets a
  // failure be traced to the seed it names.
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    g.world.Runtime.GetRandom().Seed(seed);
    g.disperser->Disperse();
    g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
    const glm::vec3 alex = g.Member(0).GetTransform().Position();
    const glm::vec3 ann = g.Member(1).GetTransform().Position();
    const glm::vec3 vincent = g.Member(2).GetTransform().Position();
    const auto& data = GameClient::DataManager::Instance();
    ExpectWithin(glm::length(alex), data.AlexMinDistance, data.AlexMaxDistance);
    ExpectWithin(glm::length(ann), data.AnnMinDistance, data.AnnMaxDistance);
    ExpectWithin(glm::length(vincent), data.VincentMinDistance, data.VincentMaxDistance);
    ExpectWithin(Beyond(0.0f, Degrees(vincent)), 0.0f, 120.0f);
    // Neighbours lie 120 degrees apart, give or take 20. The gap from Alex back to Vincent is what
    // remains of the circle, between 80 and 160 degrees, and needs no check of its own.
    ExpectWithin(Beyond(Degrees(vincent), Degrees(ann)), 100.0f, 140.0f);
    ExpectWithin(Beyond(Degrees(ann), Degrees(alex)), 100.0f, 140.0f);
  }
}

TEST(DispersalTest, EqualBoundsLandAtExactlyThatDistance) {
  CrewGroup g;
  auto& data = GameClient::DataManager::Instance();
  // The ranges are changed before the crew is built and thrown, so both steps see the new values.
  // A range of zero width must give exactly its bound.
  data.AlexMinDistance = data.AlexMaxDistance = 30.0f;
  data.AnnMinDistance = data.AnnMaxDistance = 20.0f;
  data.VincentMinDistance = data.VincentMaxDistance = 10.0f;
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  const float expected[] = {30.0f, 20.0f, 10.0f};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(glm::length(g.Member(i).GetTransform().Position()), expected[i], 1e-4f)
        << kNames[i];
}

TEST(DispersalTest, SpaceThrowsEveryoneOutAgainEvenTheOneInTow) {
  CrewGroup g;
  // Far outside the landing ranges, so that nobody is picked up by accident while the throw runs.
  g.world.EnterPlayer({0, -500, 0});
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  Player::AbstractRefugee& vincent = g.Member(2);
  g.world.MovePlayer(vincent.GetTransform().Position());
  g.world.Steps(1);
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Return);
  // Taken while Vincent is in tow. Landing again appends the file's groups to those still waiting,
  // so the size doubles below. This holds only if no approach group has been played, since a
  // played group leaves the list.
  const std::size_t groups = vincent.ApprochDialogue.size();

  g.world.Runtime.GetRandom().Seed(123);
  g.PressSpace();
  const std::vector<Landing> expected = ReplayThrow(123);
  g.world.Steps(CrewWorld::FramesFor(5.0f) - 2);
  // A member thrown out of tow keeps its old state during the flight. The landing is what puts it
  // back to Approch.
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Return);
  // The 5 s throw lands 300 frames after the frame of the press.
  g.world.Steps(2);
  for (int i = 0; i < 3; ++i) ExpectLanded(g.Member(i).GetTransform(), expected[i]);
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Approch);
  EXPECT_EQ(vincent.ApprochDialogue.size(), 2 * groups);
  // Thrown off the tether, Vincent is towed by nobody: the astronaut can take anyone again.
  EXPECT_FALSE(g.world.Player->IsPorter);
  g.world.MovePlayer(g.Member(1).GetTransform().Position());
  g.world.Steps(1);
  EXPECT_EQ(g.Member(1).GetUnitState(), EUnitState::Return);
}

TEST(DispersalTest, SpaceLeavesADeliveredMemberHomeAndThrowsTheOthersAsTheirDrawsSay) {
  CrewGroup g;
  g.world.EnterPlayer({0, -500, 0});
  g.world.AddCommand({0, 0, 0});
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  Player::AbstractRefugee& vincent = g.Member(2);
  g.world.MovePlayer(vincent.GetTransform().Position());
  g.world.Steps(1);
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Return);
  g.world.MovePlayer({0, 0, 0});  // the command module
  // Two frames are needed: in the first the astronaut touches the module, in the second the
  // arrival is noticed and the member marked.
  g.world.Steps(2);
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Arrive);
  g.world.MovePlayer({0, -500, 0});
  g.world.Steps(CrewWorld::FramesFor(1.0f));  // climbed into the module
  // Read only after the climb into the module is over, since the position still changes until
  // then.
  const glm::vec3 home = vincent.GetTransform().Position();
  const std::size_t groups = vincent.ApprochDialogue.size();

  g.world.Runtime.GetRandom().Seed(123);
  g.PressSpace();
  // The replay draws for three although Vincent stays home. Alex and Ann match it only if the
  // disperser still draws all three angles, so a delivered member does not change where the others
  // go.
  const std::vector<Landing> expected = ReplayThrow(123);
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  // Only Alex and Ann, at indices 0 and 1. Vincent is checked against his saved position instead.
  for (int i = 0; i < 2; ++i) ExpectLanded(g.Member(i).GetTransform(), expected[i]);
  EXPECT_EQ(vincent.GetTransform().Position(), home);
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Arrive);
  EXPECT_EQ(vincent.ApprochDialogue.size(), groups);
}

// A second throw while the first is under way replaces it: the members end where the second one
// sends them, and hear of their arrival once, when it ends.
TEST(DispersalTest, SpaceDuringAThrowReplacesIt) {
  CrewGroup g;
  g.Build();
  g.disperser->Disperse();
  // At 60 frames a second the first throw would end at frame 300. The press falls on frame 121, so
  // the second throw ends at about frame 421.
  g.world.Steps(CrewWorld::FramesFor(2.0f));
  g.world.Runtime.GetRandom().Seed(5);
  g.PressSpace();
  const std::vector<Landing> expected = ReplayThrow(5);
  // These 210 frames lead to frame 331, past the first throw's end but 90 frames short of the
  // second's. An arrival seen here would come from a first throw that was not stopped.
  g.world.Steps(CrewWorld::FramesFor(3.5f));  // past the end of the first throw
  for (Player::AbstractRefugee* member : g.members) EXPECT_FALSE(member->IsArrive);
  g.world.Steps(CrewWorld::FramesFor(1.5f) + 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    ExpectLanded(g.Member(i).GetTransform(), expected[i]);
    EXPECT_TRUE(g.Member(i).IsArrive);
  }
  // One arrival: each group of the dialogue file once.
  EXPECT_EQ(g.Member(2).ApprochDialogue.size(), ApproachGroupCount(GameClient::EUnitType::Vincent));
}

TEST(DispersalTest, MissingMemberIsReportedAndTheOthersAreStillThrown) {
  CrewGroup g;
  g.Build();
  // Destroyed after Build, so Member(1) is no longer usable and the test reads only indices 0 and
  // 2.
  g.world.Runtime.GetScene().DestroyNow(*g.group->Find("Ann"));
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  // On failure the last log line is printed. The empty check comes first because back() on an
  // empty list is undefined.
  EXPECT_TRUE(
      g.world.Runtime.GetLog().Contains(g.group->Path() + ": CharacterGroup has no child \"Ann\""))
      << (g.world.Runtime.GetLog().Lines().empty() ? "" : g.world.Runtime.GetLog().Lines().back());
  EXPECT_TRUE(g.Member(0).IsArrive);
  // Vincent comes after Ann in the order of the draws, so his arrival shows that a missing member
  // does not end the throw for those behind it.
  EXPECT_TRUE(g.Member(2).IsArrive);
}

}  // namespace
