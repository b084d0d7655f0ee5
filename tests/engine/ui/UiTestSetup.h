#pragma once
// The UI tests' setup of the test runtime, and their small components: one that counts handler
// calls, one that keeps a list of pictures.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/InputPump.h"
#include "engine/platform/RenderSurface.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/runtime/TestRuntime.h"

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

// The UI fixtures with the input pump, a render surface (drawing nowhere until given a target)
// and the UI installed, and the test components above.
inline TestSetup UiSetup() {
  return {kUiData, 0, 1.0f / 60.0f, [](Runtime& runtime) {
            runtime.AddSubsystem<InputPump>({FramePhase::Input});
            // Before the UI, as in the game: it clears what the UI then draws on.
            runtime.AddSubsystem<RenderSurface>({FramePhase::Render}).ClearColor = {0, 0, 0, 1};
            InstallUi(runtime);
            runtime.Registry().Register<ClickCounter>("Test.Clicks");
            runtime.Registry().Register<PortraitList>("Test.Portraits");
          }};
}

}  // namespace engine::testing
