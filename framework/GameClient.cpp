/*
 * Runs the game from one component: it enters itself in the runtime's instance slot, loads the
 * data on its first run and then requests the start state. A requested state is made by name
 * through the component registry, attached to a new scene object and handed to a transit routine
 * on the client. The pending target refuses further requests until MakeCurrent takes over the new
 * state and clears it. Frames update the state first, then the camera rig.
 */
#include "framework/GameClient.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "framework/CameraManager.h"
#include "framework/DataManager.h"
#include "framework/InstanceSlot.h"

namespace GameClient {

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

GameClient* GameClient::Instance() {
  return ActiveInstance<GameClient>();
}

engine::RoutineHandle GameClient::RequestStartCoroutine(engine::Routine routine) {
  return Client().StartRoutine(std::move(routine));
}

void GameClient::RequestTransitToNextScene(SceneName nextName) {
  Client().TransitToNextScene(nextName);
}

namespace {

constexpr SceneName kStates[] = {SceneName::Intro,        SceneName::Display,
                                 SceneName::Ingame,       SceneName::AffirmationResult,
                                 SceneName::DenialResult, SceneName::Credit};

}  // namespace

std::optional<SceneName> GameClient::StateNamed(std::string_view name) {
  for (SceneName state : kStates) {
    // The match is exact, case included, so "intro" finds nothing.
    if (SceneNameText(state) == name) return state;
  }
  return std::nullopt;
}

std::string GameClient::StateNames() {
  std::string names;
  for (SceneName state : kStates) {
    if (!names.empty()) names += ", ";
    names += SceneNameText(state);
  }
  return names;
}

GameClient& GameClient::Client() {
  GameClient* client = Instance();
  if (!client) throw engine::MissingReferenceError("there is no GameClient in the running scene");
  return *client;
}

void GameClient::OnCreate() {
  InstanceIn<GameClient>(GetRuntime()) = engine::RefTo(*this);
  engine::FrameTime& time = GetRuntime().Time();
  time.TargetFrameRate = kTargetFrameRate;
  time.SleepTimeout = engine::FrameTime::kNeverSleep;
}

void GameClient::OnFirstRun() {
  // Init throws when a file is missing or malformed, so no state is requested without its data.
  DataManager::Instance().Init();
  TransitToNextScene(StartState);
}

void GameClient::OnFrame(float delta) {
  // The state goes first, so the rig's tick sees what the state changed in this frame.
  GameState::AbstractGameState::UpdateState(delta);
  CameraManager* rig = CameraManager::Instance();
  if (!rig) throw engine::MissingReferenceError("the first scene holds no CameraManager");
  rig->Tick(delta);
}

void GameClient::TransitToNextScene(SceneName nextName) {
  if (_transitTarget) {
    GetRuntime().GetLog().Write("Transit to " + SceneNameText(nextName) +
                                " refused: the transit to " + SceneNameText(*_transitTarget) +
                                " is still under way");
    TraceTransit(nextName, false, "a transit is under way");
    return;
  }
  engine::GameObject& object = GetRuntime().GetScene().CreateObject(SceneNameText(nextName));
  // The states are registered with the components, by the app, as "GameState." and their name.
  const std::shared_ptr<GameState::AbstractGameState> state =
      std::dynamic_pointer_cast<GameState::AbstractGameState>(
          GetRuntime().Registry().Create("GameState." + SceneNameText(nextName)));
  // Also null when the created component is not a state. The target is still unset here, so a
  // later request can go through.
  if (!state) {
    TraceTransit(nextName, false, "no such state");
    return;
  }
  object.AttachComponent(state, true);
  TraceTransit(nextName, true, nullptr);
  // Set before the routine starts, so that MakeCurrent finds it in place whenever the routine gets
  // there; set afterwards, it could outlast the transit and block every later one.
  _transitTarget = nextName;
  StartRoutine(GameState::AbstractGameState::Transit(*state));
}

void GameClient::MakeCurrent(GameState::AbstractGameState& state) {
  // Takes a share in the state's ownership and gives up the share in the previous state.
  _current = std::static_pointer_cast<GameState::AbstractGameState>(state.shared_from_this());
  _transitTarget.reset();
  engine::Trace& trace = GetRuntime().GetTrace();
  if (trace.Enabled()) trace.Write({{"type", "state"}, {"state", state.GetGameObject().Name()}});
}

void GameClient::TraceTransit(SceneName nextName, bool accepted, const char* reason) {
  engine::Trace& trace = GetRuntime().GetTrace();
  if (!trace.Enabled()) return;
  nlohmann::json record = {
      {"type", "transit"}, {"to", SceneNameText(nextName)}, {"accepted", accepted}};
  if (reason) record["reason"] = reason;
  trace.Write(std::move(record));
}

}  // namespace GameClient
