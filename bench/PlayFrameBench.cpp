// A whole playing frame late in a long game: the first scene, the play state entered and its
// tutorial closed by a tap, then 3,000 meteorites and 500 canisters placed by the spawners along
// the way the astronaut has come, a dialogue line showing and the edge arrows live. Play lets go
// of what is left far behind, as in any long game, so the frame holds the few meteorites and
// canisters still near (printed with the figures). The update is the frame with nothing to draw
// on; the full frame draws it into a 1280x720 software target, so the render is the difference.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameComponents.h"
#include "bench/TimeKeepingReporter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/UiSystem.h"
#include "framework/AbstractGameState.h"
#include "framework/DefaultValue.h"
#include "framework/DialogueData.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "playfield/AirFactory.h"
#include "playfield/MainPlayer.h"
#include "playfield/MeteoriteFactory.h"
#include "screens/Ingame.h"
#include "states/Ingame.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeteorites = 3000;
constexpr int kCanisters = 500;
// The way behind the astronaut: one meteorite placed every this many units of flight.
constexpr float kStride = 5.0f;
// Seconds of play after the field is placed: long enough for the slowest drifting rock to come
// to rest, as the rocks far behind have late in a long game.
constexpr int kSettleFrames = 75 * 60;
constexpr long long kTapFinger = 77;
// The astronaut's drift, units per second: it keeps moving, so arrows and labels change.
const glm::vec2 kDrift{2.0f, 1.5f};

using GameClient::EventInfo;
using GameClient::EventManager;

engine::InputEvent Touch(engine::InputEvent::Kind kind, glm::vec2 at) {
  return {kind, kTapFinger, at, engine::MouseButton::Left, {}};
}

class PlayField {
 public:
  PlayField() : _runtime(VOIDRIFT_DATA_DIR, 7) {
    engine::InstallStandardSubsystems(_runtime);
    Voidrift::RegisterGameComponents(_runtime.Registry());
    _runtime.Screen().Width = kWidth;
    _runtime.Screen().Height = kHeight;
    _runtime.LoadScene("Scenes/Main");
    GameClient::GameClient::Instance()->StartState = GameClient::SceneName::Ingame;
    _state = &EnterPlay();
    CloseTutorial();
    if (!_state->IsPlaying()) throw std::runtime_error("the tutorial tap did not start play");
    _player = &FindOne<Player::MainPlayer>();
    _display = &FindOne<Voidrift::UI::Ingame>();
    PlaceFieldBehind();
    for (int i = 0; i < kSettleFrames; ++i) Frame();
  }
  ~PlayField() { engine::ReleaseUiRendererResources(_runtime); }

  void Frame() {
    KeepPlaying();
    _runtime.Step(kFrame);
  }

  // Frames from now on are drawn into the software target, or drawn nowhere.
  void SetDrawn(bool drawn) {
    engine::RenderSurface& surface = *_runtime.Find<engine::RenderSurface>();
    if (drawn) {
      surface.SetTarget(_target.Renderer(), kWidth, kHeight);
    } else {
      surface.SetTarget(nullptr, 0, 0);
    }
  }

  const engine::RenderStats& Stats() { return _runtime.Find<engine::RenderSystem>()->Stats(); }
  std::size_t Meteorites() const { return _player->Meteorites->size(); }
  std::size_t Canisters() const { return _player->Items->size(); }
  int AwakeBodies() {
    int awake = 0;
    b2World& world = _runtime.Find<engine::PhysicsWorld>()->Box2DWorld();
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
      awake += body->GetType() != b2_staticBody && body->IsAwake();
    return awake;
  }

 private:
  GameState::Ingame& EnterPlay() {
    for (int frame = 0; frame < 600; ++frame) {
      auto* state = dynamic_cast<GameState::Ingame*>(GameState::AbstractGameState::CurState());
      const GameClient::EventListener* over =
          EventManager::Instance().Find(EventInfo::PLAYER_GAMEOVER);
      if (state && !GameClient::GameClient::Instance()->TransitUnderWay() && over &&
          over->Count() > 0)
        return *state;
      _runtime.Step(kFrame);
    }
    throw std::runtime_error("the play state was not entered");
  }

  void CloseTutorial() {
    const std::optional<glm::vec2> centre =
        _runtime.Find<engine::UiSystem>()->FindButtonCentre("OnClickTutorialExit");
    if (!centre) throw std::runtime_error("the tutorial's close button is not shown");
    engine::InputPump& pump = *_runtime.Find<engine::InputPump>();
    pump.Queue(Touch(engine::InputEvent::Kind::TouchDown, *centre));
    _runtime.Step(kFrame);
    pump.Queue(Touch(engine::InputEvent::Kind::TouchUp, {}));
    _runtime.Step(kFrame);
  }

  template <class Part>
  Part& FindOne() {
    for (const auto& root : _runtime.GetScene().Roots()) {
      if (auto found = root->GetComponentsInChildren<Part>(); !found.empty()) return *found.front();
    }
    throw std::runtime_error("a part of play is missing");
  }

  // Walks a winding way from the command module and, as play does, places each meteorite and
  // canister 10 to 26 units ahead within 45 degrees; the astronaut ends at the way's end.
  void PlaceFieldBehind() {
    auto& rocks = FindOne<Factory::MeteoriteFactory>();
    auto& air = FindOne<Factory::AirFactory>();
    std::mt19937 random(19);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    std::uniform_real_distribution<float> distance(10.0f, 26.0f);
    glm::vec3 at = _player->GetTransform().Position();
    float heading = 1.2f;
    for (int i = 0; i < kMeteorites; ++i) {
      heading += 0.15f * turn(random);
      const glm::vec3 ahead{std::cos(heading), std::sin(heading), 0.0f};
      const glm::vec3 side{-ahead.y, ahead.x, 0.0f};
      const auto place = [&] {
        return at + distance(random) * glm::normalize(ahead + turn(random) * side);
      };
      rocks.Generate(place());
      if (i % (kMeteorites / kCanisters) == 0) air.Generate(place());
      at += kStride * ahead;
    }
    _player->GetTransform().SetPosition(at);
  }

  // Air topped up as a canister would, the drift held, and a dialogue line always on screen.
  void KeepPlaying() {
    _player->AirGauge = static_cast<float>(GameClient::DefaultValue::Air);
    if (auto* body = _player->GetGameObject().GetComponent<engine::RigidBody2D>())
      body->SetLinearVelocity(kDrift);
    if (_display->IsPlayDialogue) return;
    GameClient::DialogueData line;
    line.Text = "교신 확인. 산소가 얼마 남지 않았어, 서둘러 줘! Hurry, my air is running low.";
    line.Face = GameClient::EFaceType::Ann;
    line.Distance = 30;
    EventManager::Instance().InvokeEvent(EventInfo::DIALOGUE_PLAY,
                                         std::vector<GameClient::DialogueData>{line});
  }

  // Declared before the runtime, which draws into it until it is gone.
  engine::SoftwareTarget _target{kWidth, kHeight};
  engine::Runtime _runtime;
  GameState::Ingame* _state = nullptr;
  Player::MainPlayer* _player = nullptr;
  Voidrift::UI::Ingame* _display = nullptr;
};

void RunFrames(benchmark::State& state, PlayField& field, bool drawn) {
  field.SetDrawn(drawn);
  field.Frame();
  for (auto _ : state) field.Frame();
  state.counters["meteorites"] = static_cast<double>(field.Meteorites());
  state.counters["canisters"] = static_cast<double>(field.Canisters());
  state.counters["awakeBodies"] = field.AwakeBodies();
  if (drawn) {
    state.counters["submitted"] = field.Stats().MeshesSubmitted;
    state.counters["culled"] = field.Stats().MeshesCulled;
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // One field for both: building and settling it takes seconds, and both then see the same play.
  PlayField field;
  benchmark::RegisterBenchmark(
      "BM_PlayFrame_Update", [&field](benchmark::State& state) { RunFrames(state, field, false); })
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(3);
  benchmark::RegisterBenchmark("BM_PlayFrame_Full",
                               [&field](benchmark::State& state) { RunFrames(state, field, true); })
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(3);
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto update = reporter.Time("BM_PlayFrame_Update");
  const auto full = reporter.Time("BM_PlayFrame_Full");
  if (update && full)
    std::printf(
        "median update %.3f ms (aim 1: ratio %.2f), render %.3f ms, update + render %.3f ms "
        "(aim 3: ratio %.2f), with %zu meteorites and %zu canisters in play\n",
        *update, *update / 1.0, *full - *update, *full, *full / 3.0, field.Meteorites(),
        field.Canisters());
  benchmark::Shutdown();
  return 0;
}
