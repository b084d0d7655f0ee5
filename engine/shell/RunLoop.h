#pragma once
// The two ways to drive a runtime: headless (as fast as it can, fixed frame time) and in a
// window (real frame time, vsync, a person's input; the desktop's loop or the browser's frames).

#include <functional>
#include <memory>
#include <string>

#include "engine/shell/CommandLine.h"

namespace engine {

class Runtime;

struct RunResult {
  int ExitStatus = 0;
  std::string Error;  // one line for standard error when ExitStatus is not 0
};

// Frames stop at --frames, or when the game asks to quit, or after this many frames in a
// headless run without --frames, so a test can never hang.
constexpr std::uint64_t kHeadlessFrameCap = 60ull * 60ull * 15ull;

RunResult RunHeadless(Runtime& runtime, const Options& options);
// Reports how a run ended (one line on standard error unless it ended well); returns the exit
// status.
using ReportRun = std::function<int(const RunResult&)>;

// Plays in a window until the game ends and returns report's status. In the browser the page's
// frames drive the game: this call returns 0 at once, keeping `keepAlive` (what runtime and
// options live in) for the frames, and the program exits with report's status when the game ends.
int RunWindowed(Runtime& runtime, const Options& options, const ReportRun& report,
                std::shared_ptr<const void> keepAlive);

}  // namespace engine
