#include "engine/core/StepClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
// A display's frames jitter around its rate: a frame this much short of a step still plays it
// (the shortfall is owed back), so a 60 Hz display plays one step a frame, never none then two.
constexpr double kEarlyStep = 0.001;
}  // namespace

int StepClock::StepsFor(float seconds) {
  const double step = FrameTime::kStep;
  // A clock going backwards, or not a number at all, gives no time.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  _owed += std::min(static_cast<double>(seconds), static_cast<double>(FrameTime::kMaxDelta));
  const int steps =
      std::min(FrameTime::kMaxSteps, static_cast<int>(std::floor((_owed + kEarlyStep) / step)));
  _owed -= steps * step;
  // Past the bound the rest is dropped: the game falls behind the clock instead of ever more steps
  // a frame trying to catch up with it.
  _owed = std::min(_owed, step - kEarlyStep);
  return steps;
}

}  // namespace engine
