#pragma once
// The input phase: clears last frame's edges, then applies the platform events and the scripted
// steps due since the last input phase. Both go through Input::Apply, so scripts drive the game as
// a person does. Everything applied is kept in the run's record; while a record is replayed, only
// its lines are applied (the window's and a pilot's input wait until it is over).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/input/InputRecord.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputPump : public Subsystem {
 public:
  // Where the active button bound to a handler is, in window pixels (for "press").
  using ButtonLocator = std::function<std::optional<glm::vec2>(const std::string& handler)>;

  void Queue(const InputEvent& event) { _queued.push_back(event); }
  void SetScript(InputScript script) { _script = std::move(script); }
  void SetButtonLocator(ButtonLocator locator) { _locateButton = std::move(locator); }
  const InputScript& Script() const { return _script; }
  // The run's seed and the hash of its data, which head its record and its link.
  // `appOptions`: the app's options that shaped the run, which a replay must give too.
  void SetRunIdentity(std::uint64_t seed, std::string dataHash,
                      std::map<std::string, std::string> appOptions = {});
  std::uint64_t Seed() const { return _seed; }
  const std::string& DataHash() const { return _dataHash; }
  // The record of frames 1 to `lastFrame`: as an input script, and as the value of `replay=`.
  std::string RecordText(std::uint64_t lastFrame) const;
  std::string ReplayLinkValue(std::uint64_t lastFrame) const;
  // What this run's player did so far.
  const InputRecord& Record() const { return _record; }
  // A record is being replayed and frame `frame` is one of its frames.
  bool Replays(std::uint64_t frame) const { return frame <= _script.TimedFrames(); }

  void RunPhase(FramePhase phase, Runtime& runtime) override;

 private:
  void ApplyScripted(const ScriptedStep& step, Runtime& runtime);
  void Apply(const InputEvent& event, Runtime& runtime);

  // A scripted tap uses its own finger id so it never disturbs scripted touches.
  static constexpr long long kPressFinger = 1000000;

  std::vector<InputEvent> _queued;
  InputScript _script;
  InputRecord _record;
  std::uint64_t _seed = 0;
  std::string _dataHash;
  std::map<std::string, std::string> _appOptions;
  ButtonLocator _locateButton;
  bool _releasePressNextFrame = false;
  std::uint64_t _scriptedThrough = 0;  // the script's lines up to this frame are applied
};

}  // namespace engine
