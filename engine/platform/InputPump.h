#pragma once
// The input phase: clears last frame's edges, then applies the platform events and the scripted
// steps due since the last input phase. Both go through Input::Apply, so scripts drive the game as
// a person does.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputPump : public Subsystem {
 public:
  // Where the active button bound to a handler is, in window pixels (for "press").
  using ButtonLocator = std::function<std::optional<glm::vec2>(const std::string& handler)>;

  void Queue(const InputEvent& event) { _queued.push_back(event); }
  void SetScript(InputScript script) { _script = std::move(script); }
  void SetButtonLocator(ButtonLocator locator) { _locateButton = std::move(locator); }

  void RunPhase(FramePhase phase, Runtime& runtime) override;

 private:
  void ApplyScripted(const ScriptedStep& step, Runtime& runtime);

  // A scripted tap uses its own finger id so it never disturbs scripted touches.
  static constexpr long long kPressFinger = 1000000;

  std::vector<InputEvent> _queued;
  InputScript _script;
  ButtonLocator _locateButton;
  bool _releasePressNextFrame = false;
  std::uint64_t _scriptedThrough = 0;  // the script's lines up to this frame are applied
};

}  // namespace engine
