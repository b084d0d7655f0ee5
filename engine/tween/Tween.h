#pragma once

#include <optional>

#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// The clock every kind of tween shares: delay, start, eased progress, completion. A kind supplies
// how it reads its start value and how it applies progress.
class Tween {
 public:
  // Throws std::invalid_argument for a negative duration or delay or a speed that is not
  // positive.
  Tween(TweenTarget target, TweenTiming timing);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Returns true once the tween has ended: completed (end value set, then the callback) or its
  // target gone (no callback).
  bool Advance(float delta);

 protected:
  const TweenTarget& Target() const { return _target; }
  // Throws std::invalid_argument naming the kind when the target lacks an accessor it needs.
  static void Require(bool present, const char* kind, const char* accessor);

 private:
  // Reads the start value from the target; returns the size of the change, which speed-based
  // timing divides by the speed.
  virtual float Begin() = 0;
  // progress is the eased fraction, 0 at the start and 1 at the end.
  virtual void Apply(float progress) = 0;
  // Sets the end value exactly.
  virtual void Finish() = 0;

  float DurationFor(float change) const;

  TweenTarget _target;
  TweenTiming _timing;
  double _clock = 0.0;
  bool _ended = false;
  // Empty until the tween has started.
  std::optional<float> _duration;
};

}  // namespace engine
