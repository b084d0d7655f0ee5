// A runtime over the UI fixtures with the input pump, a render surface (drawing nowhere until
// given a target) and the UI installed, and small test
// components: one that counts handler calls, one that keeps a list of pictures.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Sprite.h"

namespace engine::testing {

inline constexpr const char* kUiData = VOIDRIFT_TEST_DIR "/ui/data";

class ClickCounter : public Component, public ClickHandlers {
 public:
  std::map<std::string, int> Calls;

  void DescribeHandlers(HandlerList& handlers) override {
    for (const char* name : {"OnClickStart", "OnClickCorner", "OnClickHidden", "OnClickPopup"})
      handlers.Add(name, [this, name] { ++Calls[name]; });
    handlers.Add("OnClickThrow", [] { throw std::runtime_error("the pilot is asleep"); });
    handlers.Add("OnClickClose",
                 [this] { GetGameObject().GetScene().DestroyNow(GetGameObject()); });
  }
  int Total() const {
    int total = 0;
    for (const auto& [name, count] : Calls) total += count;
    return total;
  }
};

class PortraitList : public Component {
 public:
  std::vector<Sprite> Portraits;
  void DescribeFields(FieldList& fields) override { fields.Add("portraits", Portraits); }
};

class UiTestRuntime {
 public:
  UiTestRuntime() {
    Pump = &Rt.AddSubsystem<InputPump>({FramePhase::Input});
    // Before the UI, as in the game: it clears what the UI then draws on.
    Surface = &Rt.AddSubsystem<RenderSurface>({FramePhase::Render});
    Surface->ClearColor = {0, 0, 0, 1};
    InstallUi(Rt);
    Rt.Registry().Register<ClickCounter>("Test.Clicks");
    Rt.Registry().Register<PortraitList>("Test.Portraits");
  }

  void SetScreen(int width, int height) {
    Rt.Screen().Width = width;
    Rt.Screen().Height = height;
  }
  void Frame(std::vector<InputEvent> events = {}) {
    for (const InputEvent& event : events) Pump->Queue(event);
    Rt.Step(1.0f / 60.0f);
  }
  static InputEvent Event(InputEvent::Kind kind, long long id, glm::vec2 at,
                          MouseButton button = MouseButton::Left) {
    return {kind, id, at, button, {}};
  }
  static InputEvent Down(glm::vec2 at, long long finger = 1) {
    return Event(InputEvent::Kind::TouchDown, finger, at);
  }
  static InputEvent Move(glm::vec2 at, long long finger = 1) {
    return Event(InputEvent::Kind::TouchMove, finger, at);
  }
  static InputEvent Up(long long finger = 1) {
    return Event(InputEvent::Kind::TouchUp, finger, {});
  }
  // Down in one frame, up in the next, like a person's tap.
  void Tap(glm::vec2 at) {
    Frame({Down(at)});
    Frame({Up()});
  }

  Runtime Rt{kUiData};
  InputPump* Pump = nullptr;
  RenderSurface* Surface = nullptr;
};

}  // namespace engine::testing
