#include "engine/tween/Tween.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

Tween::Tween(TweenTarget target, TweenTiming timing)
    : _target(std::move(target)), _timing(std::move(timing)) {
  if (_timing.Duration < 0.f) throw std::invalid_argument("tween duration must not be negative");
  if (_timing.Delay < 0.f) throw std::invalid_argument("tween delay must not be negative");
  if (_timing.Speed && !(*_timing.Speed > 0.f)) {
    throw std::invalid_argument("tween speed must be positive");
  }
}

void Tween::Require(bool present, const char* kind, const char* accessor) {
  if (!present) {
    throw std::invalid_argument(std::string(kind) + " tween needs a target with " + accessor);
  }
}

float Tween::DurationFor(float change) const {
  return _timing.Speed ? change / *_timing.Speed : _timing.Duration;
}

namespace {
// The clock sums float frame times: a 3 s tween at 1/60 s must end in frame 180, not 181.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool Tween::Advance(float delta) {
  if (_ended) return true;
  if (_target.Alive && !_target.Alive()) {
    _ended = true;
    return true;
  }
  _clock += delta;
  if (!_duration) {
    if (_clock + kTimeEpsilon < _timing.Delay) return false;
    _clock -= _timing.Delay;
    _duration = DurationFor(Begin());
  }
  if (_clock + kTimeEpsilon >= *_duration) {
    // Ended before the callback runs, so that a throwing callback is not run again.
    _ended = true;
    Finish();
    if (_timing.OnComplete) _timing.OnComplete();
    return true;
  }
  Apply(Evaluate(_timing.Easing, static_cast<float>(_clock / *_duration)));
  return false;
}

}  // namespace engine
