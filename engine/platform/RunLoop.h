#pragma once
// The two ways to drive a runtime: headless (as fast as it can, fixed frame time) and in a
// window (real frame time, vsync, a person's input).

#include <string>

#include "engine/platform/CommandLine.h"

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
RunResult RunWindowed(Runtime& runtime, const Options& options);

}  // namespace engine
