#pragma once
// A fresh runtime with the game's components registered and the trace kept, for framework and
// state tests.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"

namespace VoidriftTest {

constexpr float kFrameTime = 1.0f / 60.0f;

class TestRuntime {
 public:
  explicit TestRuntime(const std::filesystem::path& dataFolder) : Runtime(dataFolder, 1) {
    engine::InstallStandardSubsystems(Runtime);
    Voidrift::RegisterGameComponents(Runtime.Registry());
    Runtime.GetTrace().KeepRecords(true);
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) Runtime.Step(kFrameTime);
  }

  // The first scene's two components, made by code (fixture folders hold no scene).
  GameClient::GameClient& AddClientAndRig() {
    engine::GameObject& root = Runtime.GetScene().CreateObject("Main");
    engine::GameObject& rig = Runtime.GetScene().CreateObject("Rig", &root);
    engine::Camera& camera = rig.AddComponent<engine::Camera>();
    rig.AddComponent<GameClient::CameraManager>().MainCamera = engine::RefTo(camera);
    return root.AddComponent<GameClient::GameClient>();
  }

  // Trace records of one type, without their frame numbers unless asked.
  std::vector<nlohmann::json> Records(const std::string& type, bool withFrame = false) {
    std::vector<nlohmann::json> result;
    for (nlohmann::json record : Runtime.GetTrace().Records()) {
      if (record["type"] != type) continue;
      if (!withFrame) record.erase("frame");
      result.push_back(std::move(record));
    }
    return result;
  }

  engine::Runtime Runtime;
};

}  // namespace VoidriftTest
