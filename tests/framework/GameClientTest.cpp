#include "framework/GameClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BrokenInstallation.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/SceneGenerator.h"
#include "states/Display.h"
#include "states/Intro.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::SceneName;
using GameState::AbstractGameState;
using GameState::IGameState;

using Client = GameClient::GameClient;

bool IsCurrent(const IGameState& state) {
  return AbstractGameState::CurState() == &state;
}

// A state that builds a screen, clears the scene first thing in its exit and waits one frame,
// like the title state; it records every tick and can request a switch from inside a tick (as a
// button press does).
class RecordingState : public AbstractGameState {
 public:
  struct Seen {
    std::uint64_t frame;
    bool current;
    bool alive;
    bool screenAlive;
  };

  void Tick(float) override {
    const std::uint64_t frame = GetRuntime().Time().Frame;
    Ticks.push_back({frame, IsCurrent(*this), IsAlive(), static_cast<bool>(Screen)});
    if (frame == RequestInFrame) Client::RequestTransitToNextScene(RequestTo);
  }

  engine::Routine OnEnter() override {
    GameClient::SceneGenerator::AddLevelObject(GetGameObject());
    engine::GameObject& screen = GetRuntime().GetScene().CreateObject("Screen");
    GameClient::SceneGenerator::AddLevelObject(screen);
    Screen = screen.AsRef();
    EnteredInFrame = GetRuntime().Time().Frame;
    co_await engine::NextFrame{};
  }

  engine::Routine OnExit() override {
    ++Exits;
    GameClient::SceneGenerator::ClearScene(false);
    co_await engine::NextFrame{};
  }

  std::vector<Seen> Ticks;
  engine::Ref<engine::GameObject> Screen;
  std::uint64_t RequestInFrame = 0;
  SceneName RequestTo = SceneName::None;
  std::uint64_t EnteredInFrame = 0;
  int Exits = 0;
};

// Like the in-game state: listens for game over, and its exit takes several frames before it
// clears the scene, while it stays current and the game-over event can still come.
class SlowExitState : public AbstractGameState {
 public:
  static constexpr int kExitFrames = 3;

  engine::Routine OnEnter() override {
    GameClient::SceneGenerator::AddLevelObject(GetGameObject());
    GameClient::EventManager::Instance().AddEvent(
        GameClient::EventInfo::PLAYER_GAMEOVER,
        GameClient::Callback<>::Of(*this, &SlowExitState::EventGameOver));
    co_await engine::NextFrame{};
  }

  engine::Routine OnExit() override {
    ++Exits;
    for (int i = 0; i < kExitFrames; ++i) co_await engine::NextFrame{};
    GameClient::EventManager::Instance().ClearEvent(GameClient::EventInfo::PLAYER_GAMEOVER);
    GameClient::SceneGenerator::ClearScene(false);
    co_await engine::NextFrame{};
  }

  void EventGameOver() { Client::RequestTransitToNextScene(SceneName::DenialResult); }

  int Exits = 0;
};

// Its enter takes a few frames to build, part of it in a screen's own enter; its exit takes a
// few frames before it clears the scene. It records which steps ran.
class SlowEnterState : public AbstractGameState {
 public:
  struct Screen : engine::Component {
    bool* entered = nullptr;
    engine::Routine OnEnter() {
      co_await engine::NextFrame{};
      *entered = true;
    }
  };

  engine::Routine OnEnter() override {
    GameClient::SceneGenerator::AddLevelObject(GetGameObject());
    engine::GameObject& screen = GetRuntime().GetScene().CreateObject("Screen");
    GameClient::SceneGenerator::AddLevelObject(screen);
    Screen& part = screen.AddComponent<Screen>();
    part.entered = &ScreenEntered;
    co_await EnterPart(part, part.OnEnter());
    co_await engine::NextFrame{};
    Built = true;
  }

  engine::Routine OnExit() override {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    GameClient::SceneGenerator::ClearScene(false);
    ExitDone = true;
  }

  bool ScreenEntered = false;
  bool Built = false;
  bool ExitDone = false;
};

class GameClientTest : public ::testing::Test {
 public:
  // The real first scene; frame 1 enters the title state.
  void StartGame() {
    _test.Rt.LoadScene("Scenes/Main");
    _test.Frames(1);
  }

  // Makes a test state current through the transit routine itself.
  template <class State>
  State& MakeCurrent(const std::string& name) {
    State& state = _test.Rt.GetScene().CreateObject(name).AddComponent<State>();
    Client::RequestStartCoroutine(AbstractGameState::Transit(state));
    for (int i = 0; i < 10 && !IsCurrent(state); ++i) _test.Frames(1);
    EXPECT_TRUE(IsCurrent(state));
    return state;
  }

  std::uint64_t Frame() const { return _test.Rt.Time().Frame; }

  // Root objects of that name that carry a state (a state's scene template may share its name).
  int CountRoots(const std::string& name) {
    int count = 0;
    for (const auto& root : _test.Rt.GetScene().Roots())
      count += root->Name() == name && root->GetComponent<AbstractGameState>() != nullptr;
    return count;
  }

  VoidriftTest::TestRuntime _test{VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR)};
};

TEST_F(GameClientTest, CreationAsksForSixtyFramesAndAScreenThatNeverSleeps) {
  _test.Rt.LoadScene("Scenes/Main");
  ASSERT_NE(Client::Instance(), nullptr);
  EXPECT_EQ(_test.Rt.Time().TargetFrameRate, 60);
  EXPECT_EQ(_test.Rt.Time().SleepTimeout, engine::FrameTime::kNeverSleep);
  EXPECT_EQ(AbstractGameState::CurState(), nullptr);
  AbstractGameState::UpdateState(VoidriftTest::kFrame);
}

TEST_F(GameClientTest, FirstFrameLoadsTheDataAndEntersTheTitleState) {
  StartGame();
  EXPECT_GT(GameClient::DataManager::Instance().DetectRange, 0);
  IGameState* current = AbstractGameState::CurState();
  auto* intro = dynamic_cast<GameState::Intro*>(current);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->GetGameObject().Name(), "Intro");
  const std::vector<nlohmann::json> expected = {
      {{"type", "transit"}, {"to", "Intro"}, {"accepted", true}, {"frame", 1}},
      {{"type", "state"}, {"state", "Intro"}, {"frame", 1}},
  };
  std::vector<nlohmann::json> records = _test.Rt.GetTrace().Records();
  EXPECT_EQ(records, expected);
}

TEST_F(GameClientTest, FirstTransitSkipsTheExitAndRunsTheEntersFirstStepInsideTheCall) {
  VoidriftTest::AddClientAndRig(_test.Rt);
  RecordingState& state = _test.Rt.GetScene().CreateObject("First").AddComponent<RecordingState>();
  Client::RequestStartCoroutine(AbstractGameState::Transit(state));
  EXPECT_TRUE(IsCurrent(state));
  EXPECT_TRUE(state.Screen) << "the enter routine's first step has run";
}

// A switch requested in frame N away from a state that clears the scene in its exit's first
// step: N+1 still ticks the old state (its objects gone), then makes the new one current and
// builds it; from N+2 on only the new state is ticked.
TEST_F(GameClientTest, SwitchAwayFromTheTitleTakesThreeFrames) {
  StartGame();
  RecordingState& title = MakeCurrent<RecordingState>("Intro");
  // The test reads the title's record after the transit has let go of it.
  const std::shared_ptr<engine::Object> keepTitle = title.shared_from_this();
  const std::uint64_t n = Frame() + 1;
  title.RequestInFrame = n;
  title.RequestTo = SceneName::Display;

  _test.Frames(1);  // frame N
  EXPECT_TRUE(IsCurrent(title));
  EXPECT_FALSE(title.IsAlive()) << "the exit's first step cleared the level objects";
  engine::GameObject* next = _test.Rt.GetScene().Find("Display");
  ASSERT_NE(next, nullptr);
  const engine::Ref<engine::GameObject> nextRef = next->AsRef();

  _test.Frames(1);  // frame N+1
  ASSERT_TRUE(nextRef) << "the next state's object survives the clearing";
  auto* display = nextRef->GetComponent<GameState::Display>();
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(IsCurrent(*display));

  _test.Frames(2);  // frames N+2, N+3
  ASSERT_GE(title.Ticks.size(), 2u);
  const auto& last = title.Ticks.back();
  const auto& beforeLast = title.Ticks[title.Ticks.size() - 2];
  EXPECT_EQ(beforeLast.frame, n);
  EXPECT_TRUE(beforeLast.screenAlive);
  EXPECT_EQ(last.frame, n + 1) << "ticked exactly once more, in the next frame";
  EXPECT_TRUE(last.current);
  EXPECT_FALSE(last.alive);
  EXPECT_FALSE(last.screenAlive);
  EXPECT_EQ(title.Exits, 1);

  const std::vector<nlohmann::json> states = _test.Records("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(),
            (nlohmann::json{{"type", "state"}, {"state", "Display"}, {"frame", n + 1}}));
}

// Game over raised during the exit of a state whose exit takes several frames: the first request
// wins, the second is refused and logged, and the exit runs once.
TEST_F(GameClientTest, SecondTransitDuringAnExitIsRefusedUntilTheNewStateIsCurrent) {
  StartGame();
  SlowExitState& ingame = MakeCurrent<SlowExitState>("Ingame");
  const std::shared_ptr<engine::Object> keepIngame = ingame.shared_from_this();
  _test.Rt.GetLog().Clear();

  Client::RequestTransitToNextScene(SceneName::AffirmationResult);
  _test.Frames(1);
  ASSERT_TRUE(IsCurrent(ingame));
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::PLAYER_GAMEOVER);
  EXPECT_TRUE(Client::Instance()->TransitUnderWay());

  _test.Frames(SlowExitState::kExitFrames + 1);
  IGameState* current = AbstractGameState::CurState();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(dynamic_cast<AbstractGameState*>(current)->GetGameObject().Name(), "AffirmationResult");
  EXPECT_EQ(ingame.Exits, 1);
  EXPECT_EQ(CountRoots("AffirmationResult"), 1);
  EXPECT_EQ(CountRoots("DenialResult"), 0);
  EXPECT_TRUE(_test.Rt.GetLog().Contains(
      "Transit to DenialResult refused: the transit to AffirmationResult is still under way"));

  const std::vector<nlohmann::json> transits = _test.Records("transit", false);
  ASSERT_GE(transits.size(), 2u);
  EXPECT_EQ(transits[transits.size() - 2],
            (nlohmann::json{{"type", "transit"}, {"to", "AffirmationResult"}, {"accepted", true}}));
  EXPECT_EQ(transits.back(), (nlohmann::json{{"type", "transit"},
                                             {"to", "DenialResult"},
                                             {"accepted", false},
                                             {"reason", "a transit is under way"}}));

  Client::RequestTransitToNextScene(SceneName::Credit);
  EXPECT_EQ(CountRoots("Credit"), 1) << "requests are taken again once the new state is current";
}

TEST_F(GameClientTest, TransitToAValueWithoutAStateLeavesAnEmptyNamedObjectAndChangesNothing) {
  StartGame();
  IGameState* before = AbstractGameState::CurState();
  const struct {
    SceneName value;
    const char* name;
  } cases[] = {{SceneName::None, "None"}, {static_cast<SceneName>(9), "9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Client::RequestTransitToNextScene(c.value);
    engine::GameObject* object = _test.Rt.GetScene().Find(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->Components().empty());
    EXPECT_EQ(AbstractGameState::CurState(), before);
    EXPECT_FALSE(Client::Instance()->TransitUnderWay());
    EXPECT_EQ(_test.Records("transit", false).back(),
              (nlohmann::json{{"type", "transit"},
                              {"to", c.name},
                              {"accepted", false},
                              {"reason", "no such state"}}));
  }
  _test.Frames(3);
  EXPECT_EQ(AbstractGameState::CurState(), before);
}

TEST_F(GameClientTest, RoutineStartedThroughTheClientOutlivesTheStateObject) {
  StartGame();
  struct Counter : engine::Component {
    int frames = 0;
    engine::Routine Count() {
      for (;;) {
        ++frames;
        co_await engine::NextFrame{};
      }
    }
  };
  engine::GameObject& stateObject = _test.Rt.GetScene().CreateObject("StateObject");
  Counter& counter = stateObject.AddComponent<Counter>();
  const std::shared_ptr<engine::Object> keep = counter.shared_from_this();
  Client::RequestStartCoroutine(counter.Count());
  _test.Rt.GetScene().DestroyNow(stateObject);
  _test.Frames(3);
  EXPECT_EQ(counter.frames, 4);
}

// Left in the frame it became current: its enter ends where its exit begins, though the state
// object lives on through the exit's frames.
TEST_F(GameClientTest, AStatesEnterEndsWhereItsExitBegins) {
  StartGame();
  SlowEnterState& state = MakeCurrent<SlowEnterState>("Slow");
  Client::RequestTransitToNextScene(SceneName::Credit);
  const std::shared_ptr<engine::Object> keep = state.shared_from_this();
  for (int i = 0; i < 6; ++i) _test.Frames(1);
  EXPECT_TRUE(state.ExitDone);
  EXPECT_FALSE(state.Built);
  EXPECT_EQ(Client::Instance()->CurrentState()->GetGameObject().Name(), "Credit");
}

TEST_F(GameClientTest, AStatesEnterLeftAloneRunsToItsEnd) {
  StartGame();
  SlowEnterState& state = MakeCurrent<SlowEnterState>("Slow");
  _test.Frames(3);
  EXPECT_TRUE(state.ScreenEntered);
  EXPECT_TRUE(state.Built);
}

TEST_F(GameClientTest, BrokenInstallationStopsStartUpBeforeTheFirstState) {
  VoidriftTest::TestRuntime broken(VoidriftTest::GameSetup(
      1, std::filesystem::path(VOIDRIFT_TEST_DIR) / "fixtures/broken_no_dialogue"));
  VoidriftTest::AddClientAndRig(broken.Rt);
  try {
    broken.Frames(1);
    FAIL() << "start-up went on";
  } catch (const GameClient::BrokenInstallation& e) {
    EXPECT_NE(std::string(e.what()).find("Xml/Voidrift_dialogue.xml"), std::string::npos);
  }
  EXPECT_EQ(AbstractGameState::CurState(), nullptr);
  EXPECT_EQ(broken.Rt.GetScene().Find("Intro"), nullptr);
}

}  // namespace
