#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/tween/MoveTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/RotateTween.h"

namespace engine {

TweenHandle TweenRunner::Move(TweenTarget target, MoveSettings settings, TweenTiming timing) {
  return Add(std::make_unique<MoveTween>(std::move(target), settings, std::move(timing)));
}

TweenHandle TweenRunner::Rotate(TweenTarget target, RotateSettings settings, TweenTiming timing) {
  return Add(std::make_unique<RotateTween>(std::move(target), settings, std::move(timing)));
}

TweenHandle TweenRunner::FollowPath(TweenTarget target, PathSettings settings, TweenTiming timing) {
  return Add(
      std::make_unique<PathTween>(std::move(target), std::move(settings), std::move(timing)));
}

TweenHandle TweenRunner::Add(std::unique_ptr<Tween> tween) {
  _entries.push_back({++_lastId, std::move(tween)});
  return {_lastId};
}

void TweenRunner::BeginFrame() {
  for (Entry& entry : _entries) entry.Due = true;
}

void TweenRunner::Step(float delta) {
  if (_stepping) throw std::logic_error("TweenRunner::Step called from inside a step");
  _stepping = true;
  // Cleared however the step ends, so that a throwing callback does not block later steps.
  struct StepGuard {
    bool& Stepping;
    ~StepGuard() { Stepping = false; }
  } guard{_stepping};
  // Indexes, not iterators: callbacks may add entries and so move the vector's storage.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_entries[i].Ended || !_entries[i].Due) continue;
    Tween& tween = *_entries[i].Tween;
    if (tween.Advance(delta)) _entries[i].Ended = true;
  }
  std::erase_if(_entries, [](const Entry& entry) { return entry.Ended; });
}

void TweenRunner::Kill(TweenHandle handle) {
  const auto found = std::find_if(_entries.begin(), _entries.end(),
                                  [handle](const Entry& entry) { return entry.Id == handle.Id; });
  // Marked rather than erased, so that a kill from inside a step leaves the step's indexes valid.
  if (found != _entries.end()) found->Ended = true;
}

bool TweenRunner::IsRunning(TweenHandle handle) const {
  return std::any_of(_entries.begin(), _entries.end(), [handle](const Entry& entry) {
    return entry.Id == handle.Id && !entry.Ended;
  });
}

std::size_t TweenRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.Ended; }));
}

}  // namespace engine
