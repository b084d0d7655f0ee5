// The play state over the shipped data, entered directly: the wait for the tutorial, steering by
// touch bits, the order of one frame of play, the dialogue queue, placement ahead of the
// astronaut, and the three ways out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/SceneGenerator.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/CharacterDisperser.h"
#include "playfield/RockClearance.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"
#include "screens/Intro.h"
#include "states/DenialResult.h"
#include "states/Ingame.h"
#include "states/Intro.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::DialogueData;
using GameClient::EventInfo;
using GameClient::EventManager;
using GameClient::SceneName;
using Player::EUnitState;
using Player::PlayerDirection;
using VoidriftTest::Client;
using VoidriftTest::Current;
using VoidriftTest::GameSetup;
using VoidriftTest::Raised;
using VoidriftTest::Start;
using VoidriftTest::StepUntilCurrent;
using VoidriftTest::TestRuntime;
using VoidriftTest::Transits;

// Counted in the log to see that an arrival was handled, whether or not it led to a request for
// the rescue.
constexpr const char* ARRIVE_LOG = " Check All Player Arrive ! ";

// Walks the trees depth first and adds up the matches. Objects that are no longer alive are not
// counted, but their children are still visited.
int CountNamed(const std::vector<std::shared_ptr<engine::GameObject>>& objects,
               const std::string& name) {
  int count = 0;
  for (const auto& object : objects) {
    if (object->IsAlive() && object->Name() == name) ++count;
    count += CountNamed(object->GetTransform().Children(), name);
  }
  return count;
}

// Live thruster puffs: the astronaut's steering leaves one per turn and two per push.
int Puffs(engine::Runtime& runtime) {
  return CountNamed(runtime.GetScene().Roots(), "WhiteEffect");
}

// Records the number of puffs at the moment a part's tick begins. Comparing two neighbouring
// records of a frame therefore shows whether the astronaut was steered between them.
void WriteTick(engine::Component& part, const std::string& who) {
  engine::Runtime& runtime = part.GetRuntime();
  runtime.GetTrace().Write({{"type", "tick"}, {"who", who}, {"puffs", Puffs(runtime)}});
}

// Each part of play writes its tick to the trace, then does its own.
class RecordingDisplay : public Voidrift::UI::Ingame {
 public:
  void Tick(float delta) override {
    WriteTick(*this, "display");
    Voidrift::UI::Ingame::Tick(delta);
  }
};
class RecordingPlayer : public Player::MainPlayer {
 public:
  void Tick(float delta) override {
    WriteTick(*this, "player");
    Player::MainPlayer::Tick(delta);
  }
};
class RecordingCanisters : public Factory::AirFactory {
 public:
  void Tick(float delta) override {
    WriteTick(*this, "canisters");
    Factory::AirFactory::Tick(delta);
  }
};
class RecordingMeteorites : public Factory::MeteoriteFactory {
 public:
  void Tick(float delta) override {
    WriteTick(*this, "meteorites");
    Factory::MeteoriteFactory::Tick(delta);
  }
};
// One template serves the three crew members: the record takes its name from the game object, so
// "Alex", "Ann" and "Vincent" come out without a class for each. The base depends on the template
// parameter, which is why GetGameObject needs "this->".
template <class Member>
class RecordingMember : public Member {
 public:
  void Tick(float delta) override {
    WriteTick(*this, this->GetGameObject().Name());
    Member::Tick(delta);
  }
};

class IngameStateTest : public ::testing::Test {
 protected:
  IngameStateTest() {
    engine::ComponentRegistry& registry = game.Rt.Registry();
    registry.Register<RecordingDisplay>("Voidrift.UI.Ingame");
    registry.Register<RecordingPlayer>("Player.MainPlayer");
    registry.Register<RecordingCanisters>("Factory.AirFactory");
    registry.Register<RecordingMeteorites>("Factory.MeteoriteFactory");
    registry.Register<RecordingMember<Player::Alex>>("Player.Alex");
    registry.Register<RecordingMember<Player::Ann>>("Player.Ann");
    registry.Register<RecordingMember<Player::Vincent>>("Player.Vincent");
    Start(game, SceneName::Ingame);
  }

  // Steps until the play state has built everything and its enter has ended.
  GameState::Ingame& Enter() {
    GameState::Ingame& state = StepUntilCurrent<GameState::Ingame>(game);
    for (int frame = 0; frame < 120 && !Subscribed(EventInfo::PLAYER_GAMEOVER); ++frame)
      game.Frame();
    EXPECT_TRUE(Subscribed(EventInfo::PLAYER_GAMEOVER));
    game.Frame();
    return state;
  }

  // False both when the event has no listener entry and when the entry is there but empty.
  static bool Subscribed(std::string_view name) {
    const GameClient::EventListener* listener = EventManager::Instance().Find(name);
    return listener && listener->Count() > 0;
  }

  void CloseTutorial() { ASSERT_TRUE(game.Press("OnClickTutorialExit")); }

  Voidrift::UI::Ingame& Display() { return game.One<Voidrift::UI::Ingame>(); }
  Player::MainPlayer& Astronaut() { return game.One<Player::MainPlayer>(); }
  template <class Member>
  Member& Crew() {
    return game.One<Member>();
  }

  // WriteTick sets no frame number; the trace adds it to the record. The ticks come back in the
  // order they were written, which is what the order test relies on.
  std::vector<nlohmann::json> TicksOfFrame(std::uint64_t frame) {
    std::vector<nlohmann::json> ticks;
    for (const nlohmann::json& record : game.Records("tick")) {
      if (record["frame"] == frame) ticks.push_back(record);
    }
    return ticks;
  }

  static engine::InputEvent Touch(float x, long long finger) {
    return TestRuntime::TouchDown({x, 360.0f}, finger);
  }

  TestRuntime game{GameSetup(5)};
};

// While it is taught, the astronaut answers the thumbs; nothing else of play runs.
TEST_F(IngameStateTest, BeforeTheTutorialIsClosedNothingPlaysButTheAstronautAnswersTheThumbs) {
  GameState::Ingame& state = Enter();
  // The enter's own tick of the display with no time passed.
  EXPECT_EQ(game.Records("tick").size(), 1u);
  game.Frame({Touch(200.0f, 1), Touch(1080.0f, 2)});
  game.Frames(300);

  EXPECT_FALSE(state.IsPlaying());
  EXPECT_EQ(state.UserControl(), PlayerDirection::Front);
  EXPECT_EQ(game.Records("tick").size(), 1u);
  EXPECT_EQ(Astronaut().AirGauge, 90.0f);
  EXPECT_EQ(Raised(game, "generate_airpotion"), 0);
  EXPECT_EQ(Raised(game, "generate_meteorite"), 0);
  EXPECT_TRUE(game.One<Factory::AirFactory>().InstantiateList->empty());
  engine::RigidBody2D& body = *Astronaut().GetGameObject().GetComponent<engine::RigidBody2D>();
  EXPECT_GT(body.LinearVelocity().y, 0.0f) << "both halves held push it forward";
  EXPECT_GT(Puffs(game.Rt), 0);

  CloseTutorial();
  game.Frames(2);
  EXPECT_TRUE(state.IsPlaying());
  EXPECT_FALSE(game.Records("tick").empty());
  EXPECT_LT(Astronaut().AirGauge, 90.0f);
  EXPECT_EQ(game.One<Factory::AirFactory>().InstantiateList->size(),
            static_cast<std::size_t>(GameClient::DataManager::Instance().AirCount));
  // The held touches on both halves push the astronaut forward, along its up axis.
  EXPECT_GT(body.LinearVelocity().y, 0.0f);
  EXPECT_GT(Puffs(game.Rt), 0);
}

// HOW TO PLAY in the middle of a game teaches as the first time did: no air lost meanwhile.
TEST_F(IngameStateTest, TheTeachingAskedForInPlayStopsPlayUntilItEnds) {
  GameState::Ingame& state = Enter();
  CloseTutorial();
  game.Frames(30);
  ASSERT_TRUE(game.Press("OnClickOption"));
  ASSERT_TRUE(game.Press("OnClickHowToPlay"));
  const float air = Astronaut().AirGauge;
  game.Frames(120);
  EXPECT_FALSE(state.IsPlaying());
  EXPECT_EQ(Astronaut().AirGauge, air);
  ASSERT_TRUE(game.Press("OnClickTutorialExit"));
  game.Frames(30);
  EXPECT_TRUE(state.IsPlaying());
  EXPECT_LT(Astronaut().AirGauge, air);
}

TEST_F(IngameStateTest, TouchBitsMapToDirectionsAndHigherBitsAreIgnored) {
  GameState::Ingame& state = Enter();
  // Only the two lowest bits count. 7 is 4 + 2 + 1 and leaves 3, Front; 6 leaves 2, Right; 4
  // leaves 0, None.
  const struct {
    int bits;
    PlayerDirection direction;
  } cases[] = {
      {0, PlayerDirection::None},  {1, PlayerDirection::Left},  {2, PlayerDirection::Right},
      {3, PlayerDirection::Front}, {7, PlayerDirection::Front}, {4, PlayerDirection::None},
      {5, PlayerDirection::Left},  {6, PlayerDirection::Right},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    // No frame is stepped between the call and the check, so the direction has to change within
    // the call itself.
    Display().TouchDelegate.Invoke(c.bits);
    EXPECT_EQ(state.UserControl(), c.direction);
  }
}

TEST_F(IngameStateTest, OneFrameOfPlayRunsItsPartsInOrder) {
  Enter();
  game.Frame({Touch(200.0f, 1)});  // a turn: one puff per steering
  CloseTutorial();
  game.Frame();
  // Takes the last frame alone, so ticks from frames of play during the tap that closed the
  // tutorial do not mix in.
  const std::vector<nlohmann::json> ticks = TicksOfFrame(game.FrameNumber());
  std::vector<std::string> order;
  for (const nlohmann::json& tick : ticks) order.push_back(tick["who"]);
  EXPECT_EQ(order, (std::vector<std::string>{"display", "player", "canisters", "meteorites", "Alex",
                                             "Ann", "Vincent"}));
  // The comparison above lets the test go on after a failure, so the size is asserted before the
  // records are indexed.
  ASSERT_EQ(ticks.size(), 7u);
  // The steering comes between the player's tick and the canister spawner's.
  EXPECT_EQ(ticks[2]["puffs"].get<int>(), ticks[1]["puffs"].get<int>() + 1);
  // No puff is added between the canister and meteorite spawners, so the steering ran once in the
  // frame.
  EXPECT_EQ(ticks[3]["puffs"], ticks[2]["puffs"]);
}

std::vector<DialogueData> Batch(const std::string& text) {
  DialogueData line;
  line.Text = text;
  line.EUnitType = GameClient::EUnitType::Vincent;
  line.Face = GameClient::EFaceType::Vincent;
  return {line};
}

// No frame is stepped after Enter, so only the events sent here move the queue. The batch on
// display is not counted as queued.
TEST_F(IngameStateTest, DialogueBatchesPlayOneAtATimeFirstInFirstOut) {
  GameState::Ingame& state = Enter();
  EventManager& events = EventManager::Instance();
  auto shown = [this] { return Display().Script->Text; };

  events.InvokeEvent(EventInfo::DIALOGUE_PLAY, Batch("alpha"));
  EXPECT_TRUE(Display().IsPlayDialogue);
  EXPECT_EQ(shown(), "alpha");
  events.InvokeEvent(EventInfo::DIALOGUE_PLAY, Batch("bravo"));
  events.InvokeEvent(EventInfo::DIALOGUE_PLAY, std::vector<DialogueData>{});
  events.InvokeEvent(EventInfo::DIALOGUE_PLAY, Batch("charlie"));
  // "bravo", the empty batch and "charlie" are waiting; an empty batch takes a place in the queue
  // like any other.
  EXPECT_EQ(state.QueuedDialogues(), 3u);
  EXPECT_EQ(shown(), "alpha");

  events.InvokeEvent(EventInfo::DIALOGUE_DONE);
  EXPECT_EQ(shown(), "bravo");
  EXPECT_EQ(state.QueuedDialogues(), 2u);
  // The empty batch is over at once; its own "done" brings the next one.
  events.InvokeEvent(EventInfo::DIALOGUE_DONE);
  EXPECT_EQ(shown(), "charlie");
  EXPECT_EQ(state.QueuedDialogues(), 0u);
  // With nothing queued, a further "done" changes nothing: the last text stays and the count
  // remains at 0.
  events.InvokeEvent(EventInfo::DIALOGUE_DONE);
  EXPECT_EQ(shown(), "charlie");
  EXPECT_EQ(state.QueuedDialogues(), 0u);
}

TEST_F(IngameStateTest, TheDisplaysOwnEndOfABatchStartsTheNextQueuedOne) {
  GameState::Ingame& state = Enter();
  CloseTutorial();
  EventManager& events = EventManager::Instance();
  events.InvokeEvent(EventInfo::DIALOGUE_PLAY, Batch("alpha"));
  events.InvokeEvent(EventInfo::DIALOGUE_PLAY, Batch("bravo"));
  const int doneBefore = Raised(game, "dialogue_done");
  for (int frame = 0; frame < 600 && Raised(game, "dialogue_done") == doneBefore; ++frame)
    game.Frame();
  ASSERT_EQ(Raised(game, "dialogue_done"), doneBefore + 1);
  EXPECT_EQ(Display().Script->Text, "bravo");
  EXPECT_TRUE(Display().IsPlayDialogue);
  EXPECT_EQ(state.QueuedDialogues(), 0u);
}

// Keeps the order of the spawner's list. The placement test relies on new objects coming at the
// end, in the order they were made.
std::vector<glm::vec3> Positions(const Factory::AirFactory& factory) {
  std::vector<glm::vec3> positions;
  for (const auto& canister : *factory.InstantiateList)
    positions.push_back(canister->GetTransform().Position());
  return positions;
}

std::vector<glm::vec3> Positions(const Factory::MeteoriteFactory& factory) {
  std::vector<glm::vec3> positions;
  for (const auto& rock : *factory.InstantiateList)
    positions.push_back(rock->GetTransform().Position());
  return positions;
}

// Each request's objects share one ray ahead of the astronaut, at most 45 degrees off its heading,
// each at a whole distance in [min, max); over many requests the rays fan out to both sides and
// the distances reach both ends of the range.
TEST_F(IngameStateTest, ARequestPlacesItsObjectsOnOneRayAheadAtWholeDistances) {
  Enter();
  const auto& rocks = *game.One<Factory::MeteoriteFactory>().InstantiateList;
  const auto justClearOfARock = [&](const glm::vec3& at) {
    const float canister = Factory::DrawnRadius(
        game.One<Factory::AirFactory>().InstantiateList->front()->GetGameObject());
    for (const auto& rock : rocks) {
      const float gap = glm::distance(at, rock->GetTransform().Position()) -
                        Factory::DrawnRadius(*rock) - canister;
      if (std::fabs(gap - Factory::kCanisterRockGap) < 1e-3f) return true;
    }
    return false;
  };
  const GameClient::DataManager& data = GameClient::DataManager::Instance();
  engine::Transform& player = Astronaut().GetTransform();
  player.SetPosition({5.0f, -3.0f, 0.0f});
  player.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  const glm::vec3 origin = player.Position();
  const struct {
    std::string_view event;
    int count;
  } cases[] = {
      {EventInfo::GENERATE_AIRPOTION, 3},
      {EventInfo::GENERATE_METEORITE, 2},
      {EventInfo::GENERATE_AIRPOTION, 0},
  };
  int nearest = data.GenerateMaxRange, farthest = 0;
  float leftmost = 0.0f, rightmost = 0.0f;
  for (int round = 0; round < 30; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.count));
      const bool canisters = c.event == EventInfo::GENERATE_AIRPOTION;
      auto made = [&] {
        return canisters ? Positions(game.One<Factory::AirFactory>())
                         : Positions(game.One<Factory::MeteoriteFactory>());
      };
      const std::size_t before = made().size();
      EventManager::Instance().InvokeEvent(c.event, c.count);
      const std::vector<glm::vec3> positions = made();
      ASSERT_EQ(positions.size(), before + static_cast<std::size_t>(c.count));
      if (c.count == 0) continue;
      // A canister that fell in a rock is moved straight out, to just clear of it: off the ray.
      std::vector<glm::vec3> onRay;
      for (std::size_t i = before; i < positions.size(); ++i)
        if (!canisters || !justClearOfARock(positions[i])) onRay.push_back(positions[i]);
      if (onRay.empty()) continue;
      const glm::vec3 ray = glm::normalize(onRay.front() - origin);
      for (const glm::vec3& at : onRay) {
        const glm::vec3 way = glm::normalize(at - origin);
        EXPECT_GT(glm::dot(way, ray), 1.0f - 1e-5f) << "off the ray";
        const float distance = glm::distance(at, origin);
        EXPECT_NEAR(distance, std::round(distance), 1e-3f);
        EXPECT_GE(distance, data.GenerateMinRange - 1e-3f);
        EXPECT_LE(distance, data.GenerateMaxRange - 1 + 1e-3f);
        nearest = std::min(nearest, static_cast<int>(std::lround(distance)));
        farthest = std::max(farthest, static_cast<int>(std::lround(distance)));
      }
      EXPECT_GE(glm::dot(ray, player.Up()), std::cos(0.7854f) - 1e-4f);
      const float side = glm::dot(ray, player.Right());
      leftmost = std::min(leftmost, side);
      rightmost = std::max(rightmost, side);
    }
  }
  EXPECT_EQ(nearest, data.GenerateMinRange);
  EXPECT_EQ(farthest, data.GenerateMaxRange - 1);
  // sin 30 degrees: the fan reaches well out to either side of the heading.
  EXPECT_LT(leftmost, -0.5f);
  EXPECT_GT(rightmost, 0.5f);
}

TEST_F(IngameStateTest, OnlyTheLastArrivalRequestsTheRescueAndOnlyOnce) {
  Enter();
  const std::size_t logBefore = game.Rt.GetLog().Count(ARRIVE_LOG);
  Crew<Player::Alex>().UnitState = EUnitState::Arrive;
  Crew<Player::Ann>().UnitState = EUnitState::Arrive;
  Crew<Player::Vincent>().UnitState = EUnitState::Approch;
  EventManager::Instance().InvokeEvent(EventInfo::PLAYER_ARRIVE);
  EXPECT_EQ(game.Rt.GetLog().Count(ARRIVE_LOG), logBefore + 1);
  EXPECT_EQ(game.Records("transit").size(), 1u);  // the start-up's own

  // Vincent in tow: the astronaut leaves the command module and comes back to it.
  Crew<Player::Vincent>().UnitState = EUnitState::Return;
  Astronaut().GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
  game.Frames(3);
  Astronaut().IsPorter = true;
  game.Frames(2);
  Astronaut().GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  for (int frame = 0; frame < 10 && Transits(game, "AffirmationResult", true) == 0; ++frame)
    game.Frame();
  EXPECT_EQ(Crew<Player::Vincent>().GetUnitState(), EUnitState::Arrive);
  EXPECT_EQ(game.Rt.GetLog().Count(ARRIVE_LOG), logBefore + 2);
  EXPECT_EQ(Transits(game, "AffirmationResult", true), 1);
}

TEST_F(IngameStateTest, RunningOutOfAirRequestsTheBadEnding) {
  Enter();
  CloseTutorial();
  Astronaut().AirGauge = 0.01f;
  game.Frames(2);
  EXPECT_EQ(Raised(game, "player_gameover"), 1);
  EXPECT_EQ(Transits(game, "DenialResult", true), 1);
  StepUntilCurrent<GameState::DenialResult>(game);
  EXPECT_TRUE(game.All<Player::MainPlayer>().empty());
}

TEST_F(IngameStateTest, QuitReturnsToTheTitleAndLeavesNothingOfPlay) {
  Enter();
  CloseTutorial();
  ASSERT_TRUE(game.Press("OnClickOption"));
  ASSERT_TRUE(game.Press("OnClickQuit"));
  ASSERT_TRUE(game.Press("OnClickQuitYes"));
  EXPECT_EQ(Transits(game, "Intro", true), 1);
  StepUntilCurrent<GameState::Intro>(game);
  EXPECT_EQ(game.All<Voidrift::UI::Intro>().size(), 1u);
  EXPECT_TRUE(game.All<Voidrift::UI::Ingame>().empty());
  EXPECT_TRUE(game.All<Player::MainPlayer>().empty());
  EXPECT_TRUE(game.All<Player::AbstractRefugee>().empty());
  EXPECT_TRUE(game.All<CharacterDisperser>().empty());
  EXPECT_TRUE(game.All<Factory::AirFactory>().empty());
  EXPECT_TRUE(game.All<Factory::MeteoriteFactory>().empty());
  EXPECT_TRUE(game.All<Item::Oxygen>().empty());
  for (std::string_view name :
       {EventInfo::DIALOGUE_PLAY, EventInfo::DIALOGUE_DONE, EventInfo::GENERATE_AIRPOTION,
        EventInfo::GENERATE_METEORITE, EventInfo::PLAYER_ARRIVE, EventInfo::PLAYER_GAMEOVER,
        EventInfo::COLLIDE_AIRPOTION, EventInfo::PLAYER_DOPORTER}) {
    EXPECT_FALSE(Subscribed(name)) << name;
  }
}

// "Quit?" answered no: still paused in play, where the player was, and nothing left for the title.
TEST_F(IngameStateTest, QuitAnsweredNoStaysPausedInPlay) {
  Enter();
  CloseTutorial();
  ASSERT_TRUE(game.Press("OnClickOption"));
  ASSERT_TRUE(game.Press("OnClickQuit"));
  EXPECT_FALSE(game.Rt.Find<engine::UiSystem>()->CanPress("OnClickResume"))
      << "the question lies over the pause popup";
  ASSERT_TRUE(game.Press("OnClickQuitNo"));
  game.Frames(30);
  EXPECT_EQ(Transits(game, "Intro", true), 0);
  EXPECT_EQ(game.All<Voidrift::UI::Ingame>().size(), 1u);
  EXPECT_TRUE(game.Rt.Find<engine::PhysicsWorld>()->IsHeld()) << "play is still paused";
  EXPECT_TRUE(game.Press("OnClickResume"));
  EXPECT_FALSE(game.Rt.Find<engine::PhysicsWorld>()->IsHeld());
}

// Quitting from the pause popup with the air about to run out: the popup has stopped play, and the
// exit keeps it stopped, so no game over is raised on the way and the title wins.
TEST_F(IngameStateTest, QuittingFromThePauseWithTheAirAlmostGoneEndsOnTheTitle) {
  Enter();
  CloseTutorial();
  game.Frames(2);
  const std::optional<glm::vec2> quit = [&] {
    EXPECT_TRUE(game.Press("OnClickOption"));
    EXPECT_TRUE(game.Press("OnClickQuit"));
    return game.Rt.Find<engine::UiSystem>()->FindButtonCentre("OnClickQuitYes");
  }();
  ASSERT_TRUE(quit);
  EXPECT_TRUE(game.Rt.Find<engine::PhysicsWorld>()->IsHeld());
  game.Frame({TestRuntime::TouchDown(*quit, TestRuntime::kTapFinger)});
  // Enough for one more tick of play, not for two.
  Astronaut().AirGauge =
      1.5f * GameClient::DataManager::Instance().AirDescRatio * VoidriftTest::kFrame;
  game.Frame({TestRuntime::TouchUp(TestRuntime::kTapFinger)});
  ASSERT_EQ(Transits(game, "Intro", true), 1);

  StepUntilCurrent<GameState::Intro>(game);
  // The title's world moves again.
  EXPECT_FALSE(game.Rt.Find<engine::PhysicsWorld>()->IsHeld());
  EXPECT_FALSE(game.Rt.Find<engine::Tweens>()->IsHeld());
  EXPECT_EQ(Raised(game, "player_gameover"), 0);
  EXPECT_EQ(Transits(game, "DenialResult", false), 0);
  EXPECT_EQ(game.All<GameState::AbstractGameState>().size(), 1u);
  game.Frames(5);
  EXPECT_NE(Current<GameState::Intro>(), nullptr);
}

// Leaving while the play field is still being built, at each point of the build: the build stops
// and nothing of play is left.
TEST(IngameStateLeaving, LeavingDuringTheBuildStopsIt) {
  for (int framesIn = 0; framesIn < 12; ++framesIn) {
    SCOPED_TRACE(framesIn);
    TestRuntime game{GameSetup(5)};
    Start(game, SceneName::Ingame);
    StepUntilCurrent<GameState::Ingame>(game);
    game.Frames(framesIn);
    GameClient::GameClient::RequestTransitToNextScene(SceneName::Intro);
    StepUntilCurrent<GameState::Intro>(game);
    game.Frames(20);
    EXPECT_TRUE(game.All<Player::MainPlayer>().empty());
    EXPECT_TRUE(game.All<CharacterDisperser>().empty());
    EXPECT_TRUE(game.All<Factory::AirFactory>().empty());
    EXPECT_TRUE(game.All<Factory::MeteoriteFactory>().empty());
    // The title's own object and its screen.
    EXPECT_EQ(GameClient::SceneGenerator::LevelObjectCount(), 2u);
  }
}

}  // namespace
