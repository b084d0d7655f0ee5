#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// Names one tween of a runner; a default handle names none.
struct TweenHandle {
  std::uint64_t Id = 0;
  bool operator==(const TweenHandle&) const = default;
};

// Owns the active tweens and advances them once per frame.
class TweenRunner {
 public:
  // The adders throw std::invalid_argument for bad settings or a target lacking an accessor.
  TweenHandle Move(TweenTarget target, MoveSettings settings, TweenTiming timing);
  TweenHandle Rotate(TweenTarget target, RotateSettings settings, TweenTiming timing);
  TweenHandle FollowPath(TweenTarget target, PathSettings settings, TweenTiming timing);

  // Frame boundary: the tweens there now advance from this frame's step on. A tween added
  // later, in this frame or by a completion callback during the step, first moves in the next
  // frame, as a routine started in a frame first resumes in the next.
  void BeginFrame();
  // Advances the tweens that were there when the frame began. Throws std::logic_error when
  // called from inside a step.
  void Step(float delta);

  // Ends the tween without its callback; a handle that names no running tween is ignored.
  void Kill(TweenHandle handle);
  bool IsRunning(TweenHandle handle) const;
  std::size_t Count() const;

 private:
  struct Entry {
    std::uint64_t Id;
    std::unique_ptr<engine::Tween> Tween;
    bool Ended = false;
    bool Due = false;
  };

  TweenHandle Add(std::unique_ptr<Tween> tween);

  std::vector<Entry> _entries;
  std::uint64_t _lastId = 0;
  bool _stepping = false;
};

}  // namespace engine
