/*
 * Writes the scene dumps and screenshots that the options ask for at the runtime's current frame.
 * WriteFrameOutputs reads the frame number from the runtime, so it has to run after that frame has
 * played and before the next one starts. Dumps go first, and the first failure stops the rest.
 */
#include "engine/shell/FrameOutputs.h"

#include "engine/core/WholeFile.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/SceneDump.h"

namespace engine {

bool WantsScreenshot(const Options& options, std::uint64_t frame) {
  for (const FrameFile& shot : options.Screenshots) {
    if (shot.Frame == frame) return true;
  }
  return false;
}

bool WriteFrameOutputs(Runtime& runtime, const Options& options, SDL_Renderer* renderer,
                       std::string& error) {
  const std::uint64_t frame = runtime.Time().Frame;
  for (const FrameFile& dump : options.Dumps) {
    if (dump.Frame != frame) continue;
    std::string why;
    if (WriteWholeFile(dump.File, DumpScene(runtime).dump(1) + "\n", WhenPresent::Replace, why) !=
        WriteOutcome::Written) {
      error = "--dump: " + dump.File + " cannot be written: " + why;
      return false;
    }
  }
  for (const FrameFile& shot : options.Screenshots) {
    // Without a renderer a screenshot is skipped, which does not count as a failure.
    if (shot.Frame != frame || !renderer) continue;
    std::string why;
    if (!SavePng(renderer, shot.File, why)) {
      error = "--screenshot: " + shot.File + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace engine
