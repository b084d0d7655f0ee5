/*
 * Drives a window session in a blocking loop until it ends, then reports its result.
 */
#include <SDL.h>

#include "engine/shell/RunLoop.h"
#include "engine/shell/WindowSession.h"

namespace engine {

int RunWindowed(Runtime& runtime, const Options& options, const ReportRun& report,
                std::shared_ptr<const void>) {
  WindowSession session(runtime, options);
  if (auto failed = session.Open()) return report(*failed);
  while (session.Frame() != WindowSession::FrameOutcome::Ended) {
    const double wait = session.SecondsToNextFrame();
    // Rounds down to whole milliseconds, so 12.7 ms waits 12 and a shorter wait than 1 ms becomes
    // 0.
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  return report(session.Result());
}

}  // namespace engine
