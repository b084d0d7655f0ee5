#pragma once
// The one runtime every test builds: over a data folder, with a seed and a fixed frame time, and
// with what the test installs (subsystems, components, a first scene). Input goes in through the
// input pump, as a person's would, when one is installed; the trace is kept.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

struct TestSetup {
  std::filesystem::path Data;
  std::uint64_t Seed = 0;
  float FrameTime = 1.0f / 60.0f;
  // Runs once the runtime exists: its subsystems, its components, whatever comes first.
  std::function<void(Runtime&)> Install;
};

class TestRuntime {
 public:
  explicit TestRuntime(const TestSetup& setup)
      : Rt(setup.Data, setup.Seed), FrameTime(setup.FrameTime) {
    Rt.GetTrace().KeepRecords(true);
    if (setup.Install) setup.Install(Rt);
    Pump = Rt.Find<InputPump>();
    Surface = Rt.Find<RenderSurface>();
  }

  // One frame, after queueing `events` on the input pump.
  void Frame(const std::vector<InputEvent>& events = {}) {
    if (!events.empty() && !Pump) throw std::logic_error("no input pump to take the events");
    for (const InputEvent& event : events) Pump->Queue(event);
    Rt.Step(FrameTime);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // The number of the last frame run (1 for the first).
  std::uint64_t FrameNumber() const { return Rt.Time().Frame; }

  void SetScreen(int width, int height) {
    Rt.Screen().Width = width;
    Rt.Screen().Height = height;
  }

  // A finger tap on the shown button bound to `handler`: down in one frame, up (the click) in the
  // next. False when no such button is shown.
  bool Press(const std::string& handler) {
    const UiSystem* ui = Rt.Find<UiSystem>();
    std::optional<glm::vec2> centre = ui ? ui->FindButtonCentre(handler) : std::nullopt;
    if (!centre) return false;
    Tap(*centre, kTapFinger);
    return true;
  }
  // Down in one frame, up in the next, like a person's tap.
  void Tap(glm::vec2 at, long long finger = 1) {
    Frame({TouchDown(at, finger)});
    Frame({TouchUp(finger)});
  }

  // Trace records of one type, with their frame numbers unless asked not to.
  std::vector<nlohmann::json> Records(const std::string& type, bool withFrame = true) {
    std::vector<nlohmann::json> result;
    for (nlohmann::json record : Rt.GetTrace().Records()) {
      if (record.value("type", "") != type) continue;
      if (!withFrame) record.erase("frame");
      result.push_back(std::move(record));
    }
    return result;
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

  static InputEvent Event(InputEvent::Kind kind, long long id, glm::vec2 at,
                          MouseButton button = MouseButton::Left) {
    return {kind, id, at, button, {}};
  }
  static InputEvent TouchDown(glm::vec2 at, long long finger = 1) {
    return Event(InputEvent::Kind::TouchDown, finger, at);
  }
  static InputEvent TouchMove(glm::vec2 at, long long finger = 1) {
    return Event(InputEvent::Kind::TouchMove, finger, at);
  }
  static InputEvent TouchUp(long long finger = 1) {
    return Event(InputEvent::Kind::TouchUp, finger, {});
  }
  static InputEvent MouseDown(glm::vec2 at, MouseButton button) {
    return Event(InputEvent::Kind::MouseDown, 0, at, button);
  }
  static InputEvent KeyDown(std::string key) {
    return {InputEvent::Kind::KeyDown, 0, {}, MouseButton::Left, std::move(key)};
  }

  // The finger of Press: one no test's own touches use.
  static constexpr long long kTapFinger = 77;

  Runtime Rt;
  float FrameTime;
  InputPump* Pump = nullptr;
  RenderSurface* Surface = nullptr;
};

}  // namespace engine::testing
