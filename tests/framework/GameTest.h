#pragma once
// The game in the one test runtime: its setup (every subsystem a player has and the game's
// components) and the questions game tests ask of it — the current state, the transits, the
// events raised — as free functions over the runtime.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/render/Camera.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/AbstractGameState.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "tests/engine/runtime/TestRuntime.h"

namespace VoidriftTest {

using engine::testing::TestRuntime;
using engine::testing::TestSetup;

constexpr float kFrame = 1.0f / 60.0f;

// The game's subsystems and components over `data`; `then` runs after them.
inline TestSetup GameSetup(std::uint64_t seed, std::filesystem::path data = VOIDRIFT_DATA_DIR,
                           float frameTime = kFrame,
                           std::function<void(engine::Runtime&)> then = nullptr) {
  return {std::move(data), seed, frameTime, [then](engine::Runtime& runtime) {
            engine::InstallStandardSubsystems(runtime);
            Voidrift::RegisterGameComponents(runtime.Registry());
            if (then) then(runtime);
          }};
}

// The first scene's two components, made by code (fixture folders hold no scene).
inline GameClient::GameClient& AddClientAndRig(engine::Runtime& runtime) {
  engine::GameObject& root = runtime.GetScene().CreateObject("Main");
  engine::GameObject& rig = runtime.GetScene().CreateObject("Rig", &root);
  engine::Camera& camera = rig.AddComponent<engine::Camera>();
  rig.AddComponent<GameClient::CameraManager>().MainCamera = engine::RefTo(camera);
  return root.AddComponent<GameClient::GameClient>();
}

// Loads the first scene; its client enters `start` in the next frame.
inline void Start(TestRuntime& test, GameClient::SceneName start = GameClient::SceneName::Intro) {
  test.Rt.LoadScene("Scenes/Main");
  GameClient::GameClient::Instance()->StartState = start;
}

inline GameClient::GameClient& Client() {
  return *GameClient::GameClient::Instance();
}
inline GameClient::CameraManager& Rig() {
  return *GameClient::CameraManager::Instance();
}

template <class State>
State* Current() {
  return dynamic_cast<State*>(GameState::AbstractGameState::CurState());
}

// The name of the current state's object ("" before the first).
inline std::string CurrentState() {
  GameClient::GameClient* client = GameClient::GameClient::Instance();
  if (!client || !client->CurrentState()) return "";
  return client->CurrentState()->GetGameObject().Name();
}

// Steps until the state of class State is current and no transit is under way.
template <class State>
State& StepUntilCurrent(TestRuntime& test, int maxFrames = 120) {
  for (int i = 0; i < maxFrames; ++i) {
    if (State* state = Current<State>(); state && !Client().TransitUnderWay()) return *state;
    test.Frame();
  }
  throw std::runtime_error("the expected state did not become current");
}

// Steps until the state named `name` is current (at most `limit` frames); false if it never is.
inline bool StepUntilCurrent(TestRuntime& test, const std::string& name, int limit) {
  for (int i = 0; i < limit; ++i) {
    test.Frame();
    if (CurrentState() == name) return true;
  }
  return false;
}

// Requests `state` and steps until it is current (at most `limit` frames).
inline bool Enter(TestRuntime& test, GameClient::SceneName state, int limit = 10) {
  GameClient::GameClient::RequestTransitToNextScene(state);
  return StepUntilCurrent(test, GameClient::SceneNameText(state), limit);
}

// Transit requests to `state`, accepted or refused as asked.
inline int Transits(TestRuntime& test, const std::string& state, bool accepted) {
  int count = 0;
  for (const nlohmann::json& record : test.Records("transit")) {
    if (record["to"] == state && record["accepted"] == accepted) ++count;
  }
  return count;
}

// The frames of the accepted transit requests to `state`.
inline std::vector<std::uint64_t> TransitFrames(TestRuntime& test, const std::string& state) {
  std::vector<std::uint64_t> frames;
  for (const nlohmann::json& record : test.Records("transit")) {
    if (record["to"] == state && record["accepted"] == true)
      frames.push_back(record["frame"].get<std::uint64_t>());
  }
  return frames;
}

inline int Raised(TestRuntime& test, const std::string& name) {
  int count = 0;
  for (const nlohmann::json& record : test.Records("event")) {
    if (record["name"] == name) ++count;
  }
  return count;
}

// The template's root component of type Screen.
template <class Screen>
Screen& Instantiate(TestRuntime& test, const std::string& path) {
  Screen* screen = test.Rt.Instantiate(path).GetComponent<Screen>();
  if (!screen) throw std::runtime_error(path + " carries no screen of the expected type");
  return *screen;
}

}  // namespace VoidriftTest
