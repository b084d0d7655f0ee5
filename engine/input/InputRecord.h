#pragma once
// What a run's player did, as the input pump applied it: each frame's steps and screen and every
// touch, mouse, key and focus event with its frame. Its text is an input script (InputScript), so
// `--input` plays the same game again, step for step.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ScreenSize.h"
#include "engine/input/Input.h"

namespace engine {

class InputRecord {
 public:
  // Frame `frame` plays `steps` steps on `screen` (the layout depends on it); frames never begun
  // play none (a frame too short for a step has no input phase).
  void BeginFrame(std::uint64_t frame, int steps, const ScreenSize& screen);
  // An event applied in the frame last begun.
  void Add(const InputEvent& event);

  // The record of frames 1 to `lastFrame` as an input script, headed by the seed, the data hash
  // and the app's options that shaped the run (name to value; a flag's value is empty).
  std::string Text(std::uint64_t seed, const std::string& dataHash, std::uint64_t lastFrame,
                   const std::map<std::string, std::string>& appOptions = {}) const;

 private:
  struct Event {
    std::uint64_t Frame;
    InputEvent What;
  };
  struct Screen {
    std::uint64_t Frame;
    ScreenSize Size;
  };

  std::vector<std::uint8_t> _frameSteps;  // by frame, from frame 1
  std::vector<Screen> _screens;           // each change
  std::vector<Event> _events;
  std::uint64_t _frame = 0;
};

}  // namespace engine
