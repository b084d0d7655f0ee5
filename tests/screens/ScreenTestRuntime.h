// A runtime over the shipped data with everything a player sees (input, 3D drawing, the UI),
// the game's and the screens' components and the constants loaded; input goes in through the
// input pump, as a person's would.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "app/GameComponents.h"
#include "engine/platform/InputPump.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/UiSystem.h"
#include "framework/CameraManager.h"
#include "framework/DataManager.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"

namespace ScreensTest {

constexpr float kFrame = 1.0f / 60.0f;

class ScreenTestRuntime {
 public:
  ScreenTestRuntime() : Rt(VOIDRIFT_DATA_DIR, 3) {
    engine::InstallFullRuntime(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    Rt.GetTrace().KeepRecords(true);
    GameClient::DataManager::Instance().Init();
    Pump = Rt.Find<engine::InputPump>();
  }

  template <class Screen>
  Screen& Instantiate(const std::string& path) {
    Screen* screen = Rt.Instantiate(path).GetComponent<Screen>();
    if (!screen) throw std::runtime_error(path + " carries no screen of the expected type");
    return *screen;
  }

  void Frame(const std::vector<engine::InputEvent>& events = {}) {
    for (const engine::InputEvent& event : events) Pump->Queue(event);
    Rt.Step(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A finger tap on the shown button bound to `handler`: down in one frame, up in the next.
  // False when no such button is shown.
  bool Press(const std::string& handler) {
    std::optional<glm::vec2> centre = Rt.Find<engine::UiSystem>()->FindButtonCentre(handler);
    if (!centre) return false;
    Frame({TouchDown(*centre, kTapFinger)});
    Frame({TouchUp(kTapFinger)});
    return true;
  }

  // The first scene's entry component and camera rig, made by code.
  GameClient::GameClient& AddClientAndRig() {
    engine::GameObject& root = Rt.GetScene().CreateObject("Main");
    engine::GameObject& rig = Rt.GetScene().CreateObject("Rig", &root);
    engine::Camera& camera = rig.AddComponent<engine::Camera>();
    rig.AddComponent<GameClient::CameraManager>().MainCamera = engine::RefTo(camera);
    return root.AddComponent<GameClient::GameClient>();
  }

  int AcceptedTransitsTo(const std::string& state) {
    int count = 0;
    for (const nlohmann::json& record : Rt.GetTrace().Records()) {
      if (record["type"] == "transit" && record["to"] == state && record["accepted"] == true)
        ++count;
    }
    return count;
  }

  static engine::InputEvent TouchDown(glm::vec2 at, long long finger = 1) {
    return {engine::InputEvent::Kind::TouchDown, finger, at, engine::MouseButton::Left, {}};
  }
  static engine::InputEvent TouchUp(long long finger = 1) {
    return {engine::InputEvent::Kind::TouchUp, finger, {}, engine::MouseButton::Left, {}};
  }
  static engine::InputEvent MouseDown(glm::vec2 at, engine::MouseButton button) {
    return {engine::InputEvent::Kind::MouseDown, 0, at, button, {}};
  }

  static engine::InputEvent KeyDown(std::string key) {
    return {engine::InputEvent::Kind::KeyDown, 0, {}, engine::MouseButton::Left, std::move(key)};
  }

  static constexpr long long kTapFinger = 77;

  engine::Runtime Rt;
  engine::InputPump* Pump = nullptr;
};

}  // namespace ScreensTest
