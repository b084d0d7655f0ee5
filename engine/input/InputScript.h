#pragma once
// Scripted input: "F verb args" lines, each applied at the start of frame F.
//   F touch-down ID X Y | F touch-move ID X Y | F touch-up ID
//   F mouse-down left|right X Y | F mouse-move X Y | F mouse-up left|right
//   F key-down NAME | F key-up NAME | F focus-lost | F focus-gained
//   F press HANDLER   (a tap on the active button bound to HANDLER: down in F, up in F+1)
// '#' starts a comment. A record of a run (InputRecord) adds its frame times and screen:
//   F steps CODES     (frames F, F+1... play these many steps each: 0-9, then a-k for 10-20)
//   F screen W H R L T RI B  (from frame F on: the screen's size in pixels, its pixel ratio and
//                     safe insets; R and the insets may be left out, as 1 and none)
//   seed N | data HASH  (the seed it was played with, the hash of the data it was played on)
//   option NAME [VALUE]  (an option of the app's that shaped the run, such as where it started)
// A record's lines go forward in frames, its frame times follow on from frame 1, its events fall
// in timed frames, and a finger moves or lifts only once it is down.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ScreenSize.h"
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
  // A script file's text, within the bound above.
  static std::string ReadText(const std::string& path);

  // Throws InputScriptError naming the line of a press of a handler outside `bound` (the
  // handlers the game's buttons are bound to): such a tap could never land.
  void CheckPresses(const std::set<std::string>& bound) const;

  const std::vector<ScriptedStep>* StepsFor(std::uint64_t frame) const;
  bool Empty() const { return _steps.empty(); }
  std::uint64_t LastFrame() const { return _steps.empty() ? 0 : _steps.rbegin()->first; }

  // A record's frame times: the steps of `frame`, nothing past them or in a plain script.
  std::optional<int> StepsOf(std::uint64_t frame) const;
  // The frames a record times; 0 for a plain script.
  std::uint64_t TimedFrames() const { return _frameSteps.size(); }
  // The screen named at or before `frame`, if any.
  std::optional<ScreenSize> ScreenAt(std::uint64_t frame) const;
  const std::optional<std::uint64_t>& Seed() const { return _seed; }
  const std::optional<std::string>& DataHash() const { return _dataHash; }
  const std::map<std::string, std::string>& AppOptions() const { return _appOptions; }

 private:
  void ParseHeader(const std::vector<std::string>& words, const std::string& where);
  void AddFrameSteps(std::uint64_t frame, const std::string& codes, const std::string& where);
  void CheckRecord(const std::string& source) const;

  std::map<std::uint64_t, std::vector<ScriptedStep>> _steps;
  std::vector<std::uint8_t> _frameSteps;  // by frame, from frame 1
  std::map<std::uint64_t, ScreenSize> _screens;
  std::optional<std::uint64_t> _seed;
  std::optional<std::string> _dataHash;
  std::map<std::string, std::string> _appOptions;
  // Where a line first named an earlier frame than the one before it, for records.
  std::optional<std::string> _backwards;
};

}  // namespace engine
