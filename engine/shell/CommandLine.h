#pragma once
// The command line: the engine's own options (tests and tools rely on them) and those the app
// adds, which the engine reads without knowing what they mean.

#include <cstdint>
#include <map>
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

// An option the app adds: a flag, or one that takes a value (named in the usage by ValueName).
struct AppOption {
  std::string Name;
  std::string ValueName;
  std::string Help;
};

// The program the engine runs, as the app describes it.
struct AppInfo {
  // The command's name: the usage line, messages, the names of the player's screenshots.
  std::string Command;
  // The window's title.
  std::string Title;
  std::vector<AppOption> Options;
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
  // --replay: a replay link, or a file holding one or a record of a run.
  std::optional<std::string> Replay;
  // --record: the run's record, written at its end.
  std::optional<std::string> RecordFile;
  std::optional<std::string> LogFile;
  std::optional<std::string> TraceFile;
  std::vector<FrameFile> Dumps;
  std::vector<FrameFile> Screenshots;
  // Headless: every frame is drawn in the software renderer (rendering benchmarks).
  bool RenderAll = false;
  bool Help = false;
  // The app's options that were given, by name; a flag's value is empty.
  std::map<std::string, std::string> Given;
  AppInfo App;

  bool Has(const std::string& appOption) const { return Given.count(appOption) > 0; }
  std::optional<std::string> Value(const std::string& appOption) const;
};

// Throws CommandLineError naming the option and what is wrong with it.
Options ParseCommandLine(const std::vector<std::string>& args, const AppInfo& app);
std::string Usage(const AppInfo& app);

}  // namespace engine
