#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/SceneGenerator.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/CharacterDisperser.h"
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

// Where one throw sends each member, worked out from the seed by the rule of the throw itself:
// a start angle in [0, 120], two jitters in [-20, 20], then per member (Alex on the third angle,
// Ann on the second, Vincent on the first) a distance in its range and the tumble's x, y, z.
struct Landing {
  glm::vec3 position;
  glm::vec3 euler;
};

std::vector<Landing> ReplayThrow(std::uint64_t seed) {
  const GameClient::DataManager& data = GameClient::DataManager::Instance();
  engine::Random replay(seed);
  float angle[3];
  angle[0] = replay.Range(0.0f, 120.0f);
  angle[1] = angle[0] + 120.0f + replay.Range(-20.0f, 20.0f);
  angle[2] = angle[1] + 120.0f + replay.Range(-20.0f, 20.0f);
  const struct {
    float degrees, low, high;
  } members[] = {{angle[2], data.AlexMinDistance, data.AlexMaxDistance},
                 {angle[1], data.AnnMinDistance, data.AnnMaxDistance},
                 {angle[0], data.VincentMinDistance, data.VincentMaxDistance}};
  std::vector<Landing> landings;
  for (const auto& member : members) {
    Landing landing;
    const float d = replay.Range(member.low, member.high);
    const float radians = member.degrees * 3.14159265358979f / 180.0f;
    landing.position = glm::vec3(std::cos(radians), std::sin(radians), 0.0f) * d;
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

// Thrown out of the tow, a member is let go of at once: no tether to him while he flies, the
// astronaut free to take anyone, and no arrival raised away from the module.
TEST(DispersalTest, SpaceThrowsEveryoneOutAgainAndTheOneInTowLeavesItAtOnce) {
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
  ASSERT_TRUE(g.world.Player->IsPorter);
  const std::size_t arrivals = g.world.Raised("player_arrive").size();

  g.world.Runtime.GetRandom().Seed(123);
  g.PressSpace();
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::None);
  EXPECT_FALSE(g.world.Player->IsPorter);
  const std::vector<Landing> expected = ReplayThrow(123);
  g.world.Steps(CrewWorld::FramesFor(5.0f) - 2);
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::None);
  // The 5 s throw lands 300 frames after the frame of the press.
  g.world.Steps(2);
  for (int i = 0; i < 3; ++i) ExpectLanded(g.Member(i).GetTransform(), expected[i]);
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Approch);
  EXPECT_EQ(g.world.Raised("player_arrive").size(), arrivals);

  // Anyone can be taken now, and the next delivery at the module is an arrival.
  Player::AbstractRefugee& ann = g.Member(1);
  g.world.MovePlayer(ann.GetTransform().Position());
  g.world.Steps(1);
  ASSERT_EQ(ann.GetUnitState(), EUnitState::Return);
  g.world.MovePlayer({0, 0, 0});
  g.world.Steps(2);
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Arrive);
  EXPECT_EQ(g.world.Raised("player_arrive").size(), arrivals + 1);
}

// Thrown out again, a member has each of its lines to say once more, not each twice.
TEST(DispersalTest, ASecondThrowGivesEachDialogueGroupOnce) {
  CrewGroup g;
  g.world.EnterPlayer({0, -500, 0});
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  g.PressSpace();
  // Up to the frame of the landing: no tick has played a group since.
  g.world.Steps(CrewWorld::FramesFor(5.0f));
  const GameClient::EUnitType units[] = {GameClient::EUnitType::Alex, GameClient::EUnitType::Ann,
                                         GameClient::EUnitType::Vincent};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(g.Member(i).ApprochDialogue.size(), ApproachGroupCount(units[i]));
  }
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

// A second throw while the first is under way takes over the move: the members end where the
// second one sends them, and each throw still ends in its own ArriveDone, 5 s after it.
TEST(DispersalTest, SpaceDuringAThrowTakesOverTheMoveAndBothThrowsArrive) {
  CrewGroup g;
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(2.0f));
  g.world.Runtime.GetRandom().Seed(5);
  g.PressSpace();
  const std::vector<Landing> expected = ReplayThrow(5);
  g.world.Steps(CrewWorld::FramesFor(3.0f) - 2);
  for (Player::AbstractRefugee* member : g.members) EXPECT_FALSE(member->IsArrive);
  g.world.Steps(1);  // 5 s after the first throw
  std::vector<float> measuredInFlight;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_TRUE(g.Member(i).IsArrive);
    EXPECT_EQ(g.Member(i).GetUnitState(), EUnitState::Approch);
    measuredInFlight.push_back(g.Member(i).InitDist);
  }
  g.world.Steps(CrewWorld::FramesFor(2.0f) + 1);  // 5 s after the second
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    ExpectLanded(g.Member(i).GetTransform(), expected[i]);
    EXPECT_NE(g.Member(i).InitDist, measuredInFlight[i]);
    EXPECT_NEAR(g.Member(i).InitDist, glm::length(expected[i].position), 1e-3f);
  }
  EXPECT_EQ(g.Member(2).ApprochDialogue.size(), ApproachGroupCount(GameClient::EUnitType::Vincent));
}

// Told of the first throw's end while the second still carries him, a member caught on the way
// is towed from there: the move stops and the second throw's end does not take him off the tow.
TEST(DispersalTest, AMemberCaughtWhileASecondThrowCarriesHimStaysInTow) {
  CrewGroup g;
  g.world.EnterPlayer({0, -500, 0});
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(2.0f));
  g.PressSpace();
  g.world.Steps(CrewWorld::FramesFor(3.0f));
  Player::AbstractRefugee& ann = g.Member(1);
  ASSERT_EQ(ann.GetUnitState(), EUnitState::Approch);
  const glm::vec3 caughtAt = ann.GetTransform().Position();
  g.world.MovePlayer(caughtAt);
  g.world.Steps(1);
  ASSERT_EQ(ann.GetUnitState(), EUnitState::Return);
  g.world.Steps(CrewWorld::FramesFor(2.5f));
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Return);
  EXPECT_TRUE(g.world.Player->IsPorter);
  EXPECT_LE(glm::distance(ann.GetTransform().Position(), caughtAt), ann.MinDist + 1e-3f);
}

// Space while the world is held (the pause popup) is dropped: no draw, no throw on the resume.
TEST(DispersalTest, SpaceWhileTheWorldIsHeldIsDropped) {
  CrewGroup g;
  g.Build();
  g.disperser->Disperse();
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  std::vector<glm::vec3> landed;
  for (Player::AbstractRefugee* member : g.members)
    landed.push_back(member->GetTransform().Position());

  engine::Tweens& tweens = *g.world.Runtime.Find<engine::Tweens>();
  g.world.Runtime.GetRandom().Seed(9);
  tweens.SetHeld(true);
  g.PressSpace();
  g.world.Steps(10);
  tweens.SetHeld(false);
  EXPECT_EQ(g.world.Runtime.GetRandom().Range(0.0f, 1.0f), engine::Random(9).Range(0.0f, 1.0f));
  g.world.Steps(CrewWorld::FramesFor(5.0f) + 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(g.Member(i).GetTransform().Position(), landed[i]);
    EXPECT_EQ(g.Member(i).GetUnitState(), EUnitState::Approch);
  }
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
