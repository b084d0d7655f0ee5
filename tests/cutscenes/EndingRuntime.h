#pragma once
// A runtime over the shipped data with the first scene loaded (client and camera rig), the game's
// and the cutscenes' components registered and the trace kept. Frames are 1/64 s: exact in
// binary, so frame counts of timed steps come out whole.

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/AbstractGameState.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"

namespace EndingTest {

constexpr float kFrame = 1.0f / 64.0f;

class EndingRuntime {
 public:
  EndingRuntime() : Rt(VOIDRIFT_DATA_DIR, 5) {
    engine::InstallFullRuntime(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    Rt.GetTrace().KeepRecords(true);
    Rt.LoadScene("Scenes/Main");
    Steps(3);  // the client's first run and the title's entry
  }

  void Step() { Rt.Step(kFrame); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  std::uint64_t Frame() const { return Rt.Time().Frame; }

  GameClient::CameraManager& Rig() { return *GameClient::CameraManager::Instance(); }

  // The name of the current state's object ("" before the first).
  std::string CurrentState() {
    GameClient::GameClient* client = GameClient::GameClient::Instance();
    if (!client || !client->CurrentState()) return "";
    return client->CurrentState()->GetGameObject().Name();
  }

  // Requests `state` and steps until it is current (at most `limit` frames); false if it never is.
  bool Enter(GameClient::SceneName state, int limit = 10) {
    GameClient::GameClient::RequestTransitToNextScene(state);
    return StepUntilCurrent(GameClient::SceneNameText(state), limit);
  }
  bool StepUntilCurrent(const std::string& name, int limit) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (CurrentState() == name) return true;
    }
    return false;
  }

  // Accepted transit requests to `state`, with the frames they were made in.
  std::vector<std::uint64_t> TransitFrames(const std::string& state) {
    std::vector<std::uint64_t> frames;
    for (const nlohmann::json& record : Rt.GetTrace().Records()) {
      if (record["type"] == "transit" && record["to"] == state && record["accepted"] == true)
        frames.push_back(record["frame"].get<std::uint64_t>());
    }
    return frames;
  }

  engine::Runtime Rt;
};

}  // namespace EndingTest
