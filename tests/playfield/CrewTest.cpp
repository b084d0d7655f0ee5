#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Vincent.h"
#include "tests/playfield/crew_fixtures/CrewWorld.h"

namespace {

using CrewTest::CrewWorld;
using CrewTest::Thresholds;
using Player::EUnitState;
using Texts = std::vector<std::string>;

constexpr glm::vec3 kFar{0.0f, -200.0f, 0.0f};

void ExpectAt(const engine::Transform& transform, const glm::vec3& expected) {
  const glm::vec3 p = transform.Position();
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

// The thresholds fixture: lines out of order, above 100, at 0 and below, a key shared by both
// kinds, an untyped line; Alex has none.
class CrewThresholdTest : public ::testing::Test {
 protected:
  CrewThresholdTest() : world(CrewTest::Fixture("thresholds")) {
    world.EnterPlayer(kFar);
    // Out of the way: the return ratio is measured from the origin, not from the module.
    world.AddCommand({300.0f, 300.0f, 0.0f});
    world.Steps(1);
  }

  CrewWorld world;
};

TEST_F(CrewThresholdTest, GroupsFollowTheKeysOfTheFileAndAnnSortsHers) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {40, 0, 0});
  auto& ann = world.AddCrew<Player::Ann>("Ann", {0, 40, 0});
  auto& alex = world.AddCrew<Player::Alex>("Alex", {-40, 0, 0});
  for (Player::AbstractRefugee* member :
       {static_cast<Player::AbstractRefugee*>(&vincent),
        static_cast<Player::AbstractRefugee*>(&ann), static_cast<Player::AbstractRefugee*>(&alex)})
    member->ArriveDone();

  struct Case {
    Player::AbstractRefugee* member;
    std::vector<int> approach;
    std::vector<int> back;
  };
  const Case cases[] = {
      // The key 60 holds an untyped line only; 50 first occurs as a return line.
      {&vincent, {150, 30, 80, 0, 50}, {-10, 100, 50}},
      {&ann, {200, 90, 20}, {-5, 30, 60, 100}},
      {&alex, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member->GetGameObject().Name());
    EXPECT_EQ(Thresholds(c.member->ApprochDialogue), c.approach);
    EXPECT_EQ(Thresholds(c.member->ReturnDialogue), c.back);
  }
  ASSERT_EQ(vincent.ApprochDialogue[1].second.size(), 2u);
  EXPECT_EQ(vincent.ApprochDialogue[1].second[0].Text, "V approach 30 first");
  EXPECT_EQ(vincent.ApprochDialogue[1].second[1].Text, "V approach 30 second");
  EXPECT_EQ(vincent.ReturnDialogue[2].second[0].Text, "V return 50");
}

// Each row places the astronaut (and, in tow, the member) and runs one frame: the physics
// contact first, then the crew's tick.
struct Row {
  glm::vec3 player;
  std::optional<glm::vec3> member;
  Texts raised;
};

void Play(CrewWorld& world, Player::AbstractRefugee& member, const std::vector<Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    world.Dialogues.clear();
    world.MovePlayer(rows[i].player);
    if (rows[i].member) member.GetTransform().SetPosition(*rows[i].member);
    world.Steps(1);
    if (rows[i].raised.empty()) {
      EXPECT_TRUE(world.Dialogues.empty()) << world.Dialogues.front().front();
    } else {
      ASSERT_EQ(world.Dialogues.size(), 1u);
      EXPECT_EQ(world.Dialogues.front(), rows[i].raised);
    }
  }
}

TEST_F(CrewThresholdTest, VincentPlaysInFileOrderOneGroupPerTick) {
  // Measured at 40 from the origin: the ratio is the astronaut's distance in percent of 40.
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {40, 0, 0});
  vincent.ArriveDone();
  Play(world, vincent,
       {
           {{40, -100, 0}, {}, {"V approach 150"}},  // above 100: at the first tick
           {{40, -100, 0}, {}, {}},
           {{40, -20, 0}, {}, {}},  // 50 %: 80 waits behind 30
           {{40, -10, 0}, {}, {"V approach 30 first", "V approach 30 second"}},
           {{40, -10, 0}, {}, {"V approach 80"}},
           {{40, -3, 0}, {}, {}},  // 7.5 %: the 0 threshold never plays
           // Touched: in tow from this frame; the first return tick plays the negative one.
           {{40, 0, 0}, {}, {"V return -10"}},
           // At the origin the ratio is 100, which a threshold of 100 never passes; 50 waits.
           {{1, 0, 0}, {{0, 0, 0}}, {}},
           {{1, 0, 0}, {{0, 0, 0}}, {}},
       });
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Return);
  EXPECT_FLOAT_EQ(vincent.DistRatio, 100.0f);
  EXPECT_EQ(Thresholds(vincent.ApprochDialogue), (std::vector<int>{0, 50}));
  EXPECT_EQ(Thresholds(vincent.ReturnDialogue), (std::vector<int>{100, 50}));
}

TEST_F(CrewThresholdTest, AnnPlaysApproachLargestFirstAndReturnSmallestFirst) {
  auto& ann = world.AddCrew<Player::Ann>("Ann", {0, 40, 0});
  ann.ArriveDone();
  Play(world, ann,
       {
           {{-100, 40, 0}, {}, {"A approach 200"}},
           {{-38, 40, 0}, {}, {}},  // 95 %
           {{-20, 40, 0}, {}, {"A approach 90"}},
           {{-8, 40, 0}, {}, {}},  // exactly 20 %: not below 20
           // Picked up before a tick saw a ratio below 20: that group is left behind.
           {{0, 40, 0}, {}, {"A return -5"}},
           {{0, 41, 0}, {{0, 40, 0}}, {}},               // 0 %
           {{0, 25, 0}, {{0, 24, 0}}, {"A return 30"}},  // 40 %
           {{0, 25, 0}, {{0, 24, 0}}, {}},
           {{0, 13, 0}, {{0, 12, 0}}, {"A return 60"}},  // 70 %
           {{0, 1, 0}, {{0, 0, 0}}, {}},                 // 100 %: not above 100
       });
  EXPECT_EQ(Thresholds(ann.ApprochDialogue), (std::vector<int>{20}));
  EXPECT_EQ(Thresholds(ann.ReturnDialogue), (std::vector<int>{100}));
}

TEST_F(CrewThresholdTest, RatioIsOneHundredBeyondTheStartDistanceAndFallsWithTheAstronaut) {
  auto& alex = world.AddCrew<Player::Alex>("Alex", {30, 40, 0});  // 50 from the origin
  alex.ArriveDone();
  EXPECT_FLOAT_EQ(alex.InitDist, 50.0f);
  const struct {
    glm::vec3 player;
    float ratio;
  } rows[] = {
      {{30, -60, 0}, 100.0f}, {{30, -10, 0}, 100.0f}, {{30, 0, 0}, 80.0f}, {{30, 30, 0}, 20.0f}};
  for (const auto& row : rows) {
    world.MovePlayer(row.player);
    world.Steps(1);
    EXPECT_FLOAT_EQ(alex.DistRatio, row.ratio);
  }
  EXPECT_TRUE(world.Dialogues.empty());
}

// A member measured at the origin has nothing to divide by; its ratio must stay a number.
TEST_F(CrewThresholdTest, MemberStartingAtTheOriginKeepsAUsableRatio) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {0, 0, 0});
  vincent.ArriveDone();
  EXPECT_FLOAT_EQ(vincent.DistRatio, 100.0f);  // the astronaut is far
  world.MovePlayer({0, 0, 0});
  world.Steps(1);  // picked up on the spot
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Return);
  EXPECT_FLOAT_EQ(vincent.DistRatio, 100.0f);  // home
  world.MovePlayer({20, 0, 0});
  world.Steps(2);
  EXPECT_FLOAT_EQ(vincent.DistRatio, 0.0f);
}

// Each group once more, those played and those still waiting alike: none is queued twice.
TEST_F(CrewThresholdTest, RepeatedArrivalBuildsEveryGroupAnewAndStartsOver) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {40, 0, 0});
  auto& ann = world.AddCrew<Player::Ann>("Ann", {0, 40, 0});
  vincent.ArriveDone();
  ann.ArriveDone();
  world.Steps(1);  // both play their first approach group
  world.MovePlayer({40, 0, 0});
  world.Steps(1);  // Vincent in tow
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Return);

  vincent.GetTransform().SetPosition({0, 30, 0});
  vincent.ArriveDone();
  ann.ArriveDone();
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Approch);
  EXPECT_FLOAT_EQ(vincent.InitDist, 30.0f);
  EXPECT_EQ(Thresholds(vincent.ApprochDialogue), (std::vector<int>{150, 30, 80, 0, 50}));
  EXPECT_EQ(Thresholds(vincent.ReturnDialogue), (std::vector<int>{-10, 100, 50}));
  EXPECT_EQ(Thresholds(ann.ApprochDialogue), (std::vector<int>{200, 90, 20}));
  EXPECT_EQ(Thresholds(ann.ReturnDialogue), (std::vector<int>{-5, 30, 60, 100}));
}

// ---- Touch, tow and delivery, through real contacts ----

class CrewTowTest : public ::testing::Test {
 protected:
  CrewTowTest() : world(CrewTest::Fixture("thresholds")) {
    world.EnterPlayer(kFar);
    world.AddCommand({20, 20, 0});
    world.Steps(1);
  }

  // The astronaut goes to `position`, one frame runs.
  void TouchAt(const glm::vec3& position) {
    world.MovePlayer(position);
    world.Steps(1);
  }

  CrewWorld world;
};

TEST_F(CrewTowTest, PickUpRaisesBothEventsAndStartsTheTow) {
  auto& ann = world.AddCrew<Player::Ann>("Ann", {-10, 0, 0});
  ann.ArriveDone();
  TouchAt({-10, 0.5f, 0});
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Return);
  EXPECT_TRUE(world.Player->IsPorter);
  EXPECT_EQ(world.Raised("player_doporter").size(), 1u);
  EXPECT_EQ(world.Raised("indicatorEvent"), (std::vector<nlohmann::json>{2}));
  std::vector<std::string> order;
  for (const auto& record : world.Runtime.GetTrace().Records()) {
    const std::string name = record.value("name", "");
    if (name == "player_doporter" || name == "indicatorEvent") order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"player_doporter", "indicatorEvent"}));
}

TEST_F(CrewTowTest, TouchBeforeTheDispersalHasEndedIsIgnored) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {-10, 0, 0});
  TouchAt({-10, 0, 0});
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::None);
  EXPECT_FALSE(world.Player->IsPorter);
  EXPECT_TRUE(world.Raised("player_doporter").empty());
  EXPECT_TRUE(world.Raised("indicatorEvent").empty());

  // Once it has ended, a new touch takes it.
  TouchAt({-10, -10, 0});
  vincent.ArriveDone();
  TouchAt({-10, 0, 0});
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Return);
}

TEST_F(CrewTowTest, WhileTowingTouchingAnotherChangesNothing) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {-10, 0, 0});
  auto& ann = world.AddCrew<Player::Ann>("Ann", {-10, -8, 0});
  vincent.ArriveDone();
  ann.ArriveDone();
  TouchAt({-10, 0, 0});
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Return);
  TouchAt({-10, -8, 0});
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Approch);
  EXPECT_EQ(world.Raised("player_doporter").size(), 1u);
  EXPECT_EQ(world.Raised("indicatorEvent"), (std::vector<nlohmann::json>{1}));
}

TEST_F(CrewTowTest, OnlyTheAstronautsBodyTakesAMemberInTow) {
  struct Case {
    const char* name;
    const char* tag;
    bool colliderOnChild;
    bool takes;
  };
  const Case cases[] = {
      {"tagged body", "Player", false, true},
      {"shape on an untagged child of the tagged body", "Player", true, true},
      {"other body", "Untagged", false, false},
  };
  float x = -40.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x -= 10.0f;
    auto& member = world.AddCrew<Player::Alex>("Alex", {x, 0, 0});
    member.ArriveDone();
    engine::GameObject& body = world.Runtime.GetScene().CreateObject("Toucher");
    body.SetTag(c.tag);
    body.GetTransform().SetPosition({x, 0.3f, 0});
    body.AddComponent<engine::RigidBody2D>().GravityScale = 0.0f;
    engine::GameObject& shapeOwner =
        c.colliderOnChild ? world.Runtime.GetScene().CreateObject("Hull", &body) : body;
    shapeOwner.AddComponent<engine::CircleCollider2D>().Radius = 0.45f;
    world.Steps(1);
    EXPECT_EQ(member.GetUnitState() == EUnitState::Return, c.takes);
    world.Runtime.GetScene().DestroyNow(body);
    world.Player->IsPorter = false;
  }
}

TEST_F(CrewTowTest, ArrivalMarksOnlyTheMemberInTow) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {-10, 0, 0});
  auto& ann = world.AddCrew<Player::Ann>("Ann", {-10, -20, 0});
  auto& alex = world.AddCrew<Player::Alex>("Alex", {-30, -20, 0});
  vincent.ArriveDone();
  ann.ArriveDone();  // Alex's dispersal has not ended
  TouchAt({-10, 0, 0});
  ASSERT_EQ(vincent.GetUnitState(), EUnitState::Return);
  const std::size_t arrivalsBefore = world.Raised("player_arrive").size();

  TouchAt({20, 20, 0});  // the command module: the astronaut lets go
  world.Steps(1);        // its arrival watch sees it in the next frame
  EXPECT_EQ(world.Raised("player_arrive").size(), arrivalsBefore + 1);
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Arrive);
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Approch);
  EXPECT_EQ(alex.GetUnitState(), EUnitState::None);

  // A delivered member stays home: touched again while the astronaut is free, it is not taken
  // in tow, and the astronaut stays free to fetch the others.
  TouchAt({40, 40, 0});
  vincent.GetTransform().SetPosition({40, 45, 0});
  TouchAt({40, 45, 0});
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Arrive);
  EXPECT_FALSE(world.Player->IsPorter);
  EXPECT_EQ(world.Raised("player_doporter").size(), 1u);
  EXPECT_EQ(world.Raised("indicatorEvent"), (std::vector<nlohmann::json>{1}));
  TouchAt({-10, -20, 0});
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Return);
}

TEST_F(CrewTowTest, TetherHoldsTheTowedMemberWithinFiveUnits) {
  auto& ann = world.AddCrew<Player::Ann>("Ann", {-30, -30, 0});
  ann.ArriveDone();
  TouchAt({-30, -30, 0});
  ASSERT_EQ(ann.GetUnitState(), EUnitState::Return);
  const glm::vec3 p{-30, -30, 0};
  const struct {
    glm::vec3 member;
    glm::vec3 after;
  } rows[] = {
      {p + glm::vec3(12, 0, 0), p + glm::vec3(5, 0, 0)},
      {p + glm::vec3(6, -8, 0), p + glm::vec3(3, -4, 0)},
      {p + glm::vec3(0, 5, 0), p + glm::vec3(0, 5, 0)},  // exactly at the tether's length
      {p + glm::vec3(0, -2, 0), p + glm::vec3(0, -2, 0)},
  };
  for (const auto& row : rows) {
    ann.GetTransform().SetPosition(row.member);
    world.Steps(1);
    ExpectAt(ann.GetTransform(), row.after);
  }
}

TEST_F(CrewTowTest, ADeliveredMemberClimbsIntoTheModuleWithAChimeAndIsGone) {
  engine::GameObject& chimeObject =
      world.Runtime.GetScene().CreateObject("Chime", &world.CommandTr->GetGameObject());
  auto& chime = chimeObject.AddComponent<engine::SoundSource>();
  chime.PlayOnCreate = false;
  chime.Clip = engine::ParseSoundDescription(
      {{"duration", 0.5}, {"parts", {{{"wave", "sine"}, {"frequency", 880}}}}});
  auto& ann = world.AddCrew<Player::Ann>("Ann", {-10, 0, 0});
  ann.ArriveDone();
  TouchAt({-10, 0, 0});
  ann.GetTransform().SetPosition({24, 20, 0});  // on the tether, just off the module
  TouchAt({20, 20, 0});
  world.Steps(1);
  ASSERT_EQ(ann.GetUnitState(), EUnitState::Arrive);
  EXPECT_TRUE(ann.IsBoarding());
  EXPECT_TRUE(chime.IsPlaying());
  world.MovePlayer(kFar);

  // On its way in, not pushed back out to the tether's length.
  world.Steps(20);
  const float midway = glm::distance(ann.GetTransform().Position(), glm::vec3(20, 20, 0));
  EXPECT_LT(midway, 4.0f);
  EXPECT_GT(midway, 0.0f);
  EXPECT_TRUE(ann.GetGameObject().ActiveSelf());
  EXPECT_FALSE(ann.IsAboard()) << "not inside yet";

  world.Steps(40);
  ExpectAt(ann.GetTransform(), {20, 20, 0});
  EXPECT_FALSE(ann.GetGameObject().ActiveSelf());
  EXPECT_TRUE(ann.IsAboard());
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Arrive);
}

TEST_F(CrewTowTest, LeavingPlayDropsEveryArrivalListener) {
  auto& vincent = world.AddCrew<Player::Vincent>("Vincent", {-10, 0, 0});
  vincent.ArriveDone();
  TouchAt({-10, 0, 0});
  int stateHeard = 0;
  GameClient::EventManager& events = GameClient::EventManager::Instance();
  events.AddEvent("player_arrive", GameClient::Callback<>::Named("state", [&] { ++stateHeard; }));
  vincent.StartRoutine(vincent.OnExit());
  events.InvokeEvent("player_arrive");
  EXPECT_EQ(stateHeard, 0);
  EXPECT_EQ(vincent.GetUnitState(), EUnitState::Return);
}

// The short pull: a member out in the field drifts toward an astronaut hovering near it and free
// to take it, so a wait a metre or two off the catch (2.2 from the centre) ends in one.
// The same field as the thresholds' tests: the astronaut far off, the module out of the way.
using CrewPullTest = CrewThresholdTest;

TEST_F(CrewPullTest, AMemberDriftsToAnAstronautHoveringWithinReachAndIsCaught) {
  const glm::vec3 at{-20, 0, 0};
  const struct {
    const char* Name;
    float Off;            // the astronaut's distance from the member's centre
    bool Towing;          // it tows another member
    bool DispersalEnded;  // the member has landed where it was thrown
    bool Caught;          // within three seconds; else the member has not moved at all
  } cases[] = {
      {"two metres off the catch", 4.2f, false, true, true},
      {"one metre off", 3.2f, false, true, true},
      {"beyond the reach", 5.1f, false, true, false},
      {"towing another", 3.2f, true, true, false},
      {"still thrown out", 3.2f, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto& vincent = world.AddCrew<Player::Vincent>("Vincent", at);
    if (c.DispersalEnded) vincent.ArriveDone();
    world.Player->IsPorter = c.Towing;
    world.MovePlayer(at + glm::vec3(0, c.Off, 0));
    world.Steps(CrewWorld::FramesFor(3.0f));
    EXPECT_EQ(vincent.GetUnitState() == EUnitState::Return, c.Caught);
    if (!c.Caught) ExpectAt(vincent.GetTransform(), at);
    world.MovePlayer(kFar);
    world.Player->IsPorter = false;
    world.Runtime.GetScene().DestroyNow(vincent.GetGameObject());
    world.Driver->Crew.clear();
    world.Steps(1);
  }
}

// Weak against the astronaut's own speed: flying past at full speed three units off (0.8 short
// of the catch) is no catch; the member follows a little and its drift dies away.
TEST_F(CrewPullTest, APassAtFullSpeedIsNoCatchAndTheDriftStopsBehindIt) {
  auto& ann = world.AddCrew<Player::Ann>("Ann", {0, 0, 0});
  ann.ArriveDone();
  constexpr float kTopSpeed = 6.25f;
  for (float x = -10.0f; x <= 10.0f; x += kTopSpeed * CrewTest::kFrame) {
    world.MovePlayer({x, 3.0f, 0});
    world.Steps(1);
  }
  EXPECT_EQ(ann.GetUnitState(), EUnitState::Approch);
  EXPECT_GT(glm::length(ann.GetTransform().Position()), 0.05f) << "it felt the pull";
  world.MovePlayer(kFar);
  world.Steps(CrewWorld::FramesFor(4.0f));
  const glm::vec3 settled = ann.GetTransform().Position();
  EXPECT_LT(glm::length(settled), 1.5f);
  world.Steps(CrewWorld::FramesFor(1.0f));
  ExpectAt(ann.GetTransform(), settled);
}

// With the game's own lines: Alex's "got hold of you" once played on the way in, metres before any
// catch. A line that says the catch happened plays on the catch itself, and not before.
TEST(CrewCatchLineTest, TheLineThatSaysTheCatchHappenedPlaysWithTheCatch) {
  const std::string catchLine = "좋아, 이제 잡았다!";
  CrewWorld world(VOIDRIFT_DATA_DIR);
  world.EnterPlayer(kFar);
  world.AddCommand({0, 0, 0});
  world.Steps(1);
  const glm::vec3 at{-100, 0, 0};
  auto& alex = world.AddCrew<Player::Alex>("Alex", at);
  alex.ArriveDone();
  // Closer a unit a frame, to just outside the short pull's reach.
  for (float off = 95.0f; off >= 5.5f; off -= 1.0f) {
    world.MovePlayer(at + glm::vec3(off, 0, 0));
    world.Steps(1);
  }
  ASSERT_EQ(alex.GetUnitState(), EUnitState::Approch);
  ASSERT_FALSE(world.Dialogues.empty()) << "the approach lines played";
  for (const Texts& group : world.Dialogues)
    EXPECT_EQ(std::find(group.begin(), group.end(), catchLine), group.end()) << group.front();
  world.Dialogues.clear();
  world.MovePlayer(at + glm::vec3(0.5f, 0, 0));
  world.Steps(1);
  ASSERT_EQ(alex.GetUnitState(), EUnitState::Return);
  ASSERT_EQ(world.Dialogues.size(), 1u);
  EXPECT_EQ(world.Dialogues.front().front(), catchLine);
}

}  // namespace
