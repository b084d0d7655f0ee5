#pragma once
// The game's command line (tests and tools rely on it).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ScreenSize.h"

namespace engine {

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FrameFile {
  std::uint64_t Frame;
  std::string File;
};

struct Options {
  bool Headless = false;
  std::optional<std::uint64_t> Frames;
  float Dt = 1.0f / 60.0f;
  // --dt given: a window's frames use it too instead of the clock (tests compare frames).
  bool DtGiven = false;
  std::optional<std::uint64_t> Seed;
  int Width = 1280;
  int Height = 720;
  // Device pixels per point; in a window, unless given, what the platform says.
  std::optional<float> PixelRatio;
  // Pixels of each edge kept clear of what must be seen or tapped; in a window, unless given,
  // what the platform says.
  std::optional<SafeInsets> SafeArea;
  std::optional<std::string> DataFolder;
  std::optional<std::string> InputFile;
  std::optional<std::string> LogFile;
  std::optional<std::string> TraceFile;
  std::vector<FrameFile> Dumps;
  std::vector<FrameFile> Screenshots;
  bool Autopilot = false;
  // The pilot never rescues anyone: it flies on, keeping its air up (long runs).
  bool AutopilotWander = false;
  // A first-time player plays instead: sees only the screen, slow to react, inexact.
  bool AutopilotNovice = false;
  // Headless: every frame is drawn in the software renderer (rendering benchmarks).
  bool RenderAll = false;
  std::optional<std::string> StartState;
  bool Help = false;
};

// Throws CommandLineError naming the option and what is wrong with it.
Options ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace engine
