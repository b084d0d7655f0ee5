#pragma once
// The game as it starts, in process: a runtime over the shipped data with everything a player
// sees, the first scene loaded and the trace kept. Input goes in through the input pump, as a
// person's would.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/UiSystem.h"
#include "framework/AbstractGameState.h"
#include "framework/GameClient.h"

namespace StatesTest {

constexpr float kFrame = 1.0f / 60.0f;

class StateTestRuntime {
 public:
  explicit StateTestRuntime(std::uint64_t seed = 5) : Rt(VOIDRIFT_DATA_DIR, seed) {
    engine::InstallFullRuntime(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    Rt.GetTrace().KeepRecords(true);
    Pump = Rt.Find<engine::InputPump>();
  }

  // Loads the first scene; its client enters `start` in the next frame.
  void Start(GameClient::SceneName start = GameClient::SceneName::Intro) {
    Rt.LoadScene("Scenes/Main");
    GameClient::GameClient::Instance()->StartState = start;
  }

  void Frame(const std::vector<engine::InputEvent>& events = {}) {
    for (const engine::InputEvent& event : events) Pump->Queue(event);
    Rt.Step(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Steps until the state of class State is current and no transit is under way.
  template <class State>
  State& StepUntilCurrent(int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      if (State* state = Current<State>(); state && !Client().TransitUnderWay()) return *state;
      Frame();
    }
    throw std::runtime_error("the expected state did not become current");
  }

  template <class State>
  static State* Current() {
    return dynamic_cast<State*>(GameState::AbstractGameState::CurState());
  }

  static GameClient::GameClient& Client() { return *GameClient::GameClient::Instance(); }

  // A finger tap on the shown button bound to `handler`: down in one frame, up (the click) in the
  // next. False when no such button is shown.
  bool Press(const std::string& handler) {
    std::optional<glm::vec2> centre = Rt.Find<engine::UiSystem>()->FindButtonCentre(handler);
    if (!centre) return false;
    Frame({TouchDown(*centre, kTapFinger)});
    Frame({TouchUp(kTapFinger)});
    return true;
  }

  // Every live component of type T in the scene, in depth-first order.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (const auto& root : Rt.GetScene().Roots()) {
      if (!root->IsAlive()) continue;
      for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
    }
    return found;
  }

  template <class T>
  T& One() {
    std::vector<T*> found = All<T>();
    if (found.size() != 1) throw std::runtime_error("expected exactly one component of the type");
    return *found.front();
  }

  std::vector<nlohmann::json> Records(const std::string& type) {
    std::vector<nlohmann::json> result;
    for (const nlohmann::json& record : Rt.GetTrace().Records()) {
      if (record.value("type", "") == type) result.push_back(record);
    }
    return result;
  }

  // Transit requests to `state`, accepted or refused as asked.
  int Transits(const std::string& state, bool accepted) {
    int count = 0;
    for (const nlohmann::json& record : Records("transit")) {
      if (record["to"] == state && record["accepted"] == accepted) ++count;
    }
    return count;
  }

  int Raised(const std::string& name) {
    int count = 0;
    for (const nlohmann::json& record : Records("event")) {
      if (record["name"] == name) ++count;
    }
    return count;
  }

  // The number of the last frame run (1 for the first).
  std::uint64_t FrameNumber() { return Rt.Time().Frame; }

  static engine::InputEvent TouchDown(glm::vec2 at, long long finger) {
    return {engine::InputEvent::Kind::TouchDown, finger, at, engine::MouseButton::Left, {}};
  }
  static engine::InputEvent TouchUp(long long finger) {
    return {engine::InputEvent::Kind::TouchUp, finger, {}, engine::MouseButton::Left, {}};
  }

  static constexpr long long kTapFinger = 77;

  engine::Runtime Rt;
  engine::InputPump* Pump = nullptr;
};

}  // namespace StatesTest
