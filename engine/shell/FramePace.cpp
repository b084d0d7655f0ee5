/*
 * Decides how the next frame advances: by the step count an input script holds for it, or else by
 * elapsed time. A missing input pump counts as having no script, so play falls back to elapsed
 * time.
 */
#include "engine/shell/FramePace.h"

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

const InputScript* Script(const Runtime& runtime) {
  const InputPump* pump = runtime.Find<InputPump>();
  return pump ? &pump->Script() : nullptr;
}

}  // namespace

void PlayNextFrame(Runtime& runtime, float seconds) {
  const InputScript* script = Script(runtime);
  const std::uint64_t next = runtime.Time().Frame + 1;
  if (const std::optional<int> steps = script ? script->StepsOf(next) : std::nullopt) {
    // The screen is set before the steps run, so they see the recorded size; `seconds` is not used
    // on this path.
    if (const std::optional<ScreenSize> screen = RecordedScreen(runtime))
      runtime.Screen() = *screen;
    runtime.RunSteps(*steps);
    return;
  }
  runtime.RunFrame(seconds);
}

std::optional<ScreenSize> RecordedScreen(const Runtime& runtime) {
  const InputScript* script = Script(runtime);
  const std::uint64_t next = runtime.Time().Frame + 1;
  if (!script || !script->StepsOf(next)) return std::nullopt;
  return script->ScreenAt(next);
}

bool RecordPlayedOut(const Runtime& runtime) {
  const InputScript* script = Script(runtime);
  // Without the test for zero, a script with no timed frames would count as finished at frame 0,
  // since 0 >= 0.
  return script && script->TimedFrames() > 0 && runtime.Time().Frame >= script->TimedFrames();
}

}  // namespace engine
