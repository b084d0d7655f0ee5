#pragma once
// Scripted input: "F verb args" lines, each applied at the start of frame F.
//   F touch-down ID X Y | F touch-move ID X Y | F touch-up ID
//   F mouse-down left|right X Y | F mouse-move X Y | F mouse-up left|right
//   F key-down NAME | F key-up NAME | F focus-lost | F focus-gained
//   F press HANDLER   (a tap on the active button bound to HANDLER: down in F, up in F+1)
// '#' starts a comment.

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptedStep {
  InputEvent Event;
  std::string PressHandler;  // set for "press": resolved against the screen's buttons then
  std::string Where;         // "<source>:<line>", for messages
};

class InputScript {
 public:
  // Throws InputScriptError "<source>:<line>: <what is wrong>".
  static InputScript Parse(const std::string& text, const std::string& source);
  // A script is a regular file of at most this many bytes: a million lines and more.
  static constexpr std::size_t kMaxScriptBytes = 16u << 20;
  static InputScript Load(const std::string& path);

  // Throws InputScriptError naming the line of a press of a handler outside `bound` (the
  // handlers the game's buttons are bound to): such a tap could never land.
  void CheckPresses(const std::set<std::string>& bound) const;

  const std::vector<ScriptedStep>* StepsFor(std::uint64_t frame) const;
  bool Empty() const { return _steps.empty(); }
  std::uint64_t LastFrame() const { return _steps.empty() ? 0 : _steps.rbegin()->first; }

 private:
  std::map<std::uint64_t, std::vector<ScriptedStep>> _steps;
};

}  // namespace engine
