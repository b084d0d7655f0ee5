#include "engine/rx/FrameStreams.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/FatalError.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Subscription FrameStreams::Add(Component& owner, std::function<void()> tick,
                               std::uint64_t currentFrame) {
  auto state = std::make_shared<SubscriptionState>();
  state->Owner = RefTo(owner);
  _entries.push_back(
      {state, std::make_shared<const std::function<void()>>(std::move(tick)), currentFrame});
  return Subscription(std::move(state));
}

std::size_t FrameStreams::Count() const {
  return static_cast<std::size_t>(std::count_if(
      _entries.begin(), _entries.end(), [](const Entry& entry) { return !entry.State->Ended(); }));
}

void FrameStreams::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase == FramePhase::FrameCallbacks) Feed(runtime);
}

void FrameStreams::Feed(Runtime& runtime) {
  const std::uint64_t frame = runtime.Time().Step;
  // Indexes, not iterators: a subscriber may subscribe again and so move the storage. Those
  // added now start in the next frame anyway.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_entries[i].State->Ended() || _entries[i].StartFrame >= frame) continue;
    // Held: the tick may add entries, which would move the one being run.
    const std::shared_ptr<const std::function<void()>> tick = _entries[i].Tick;
    try {
      (*tick)();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      runtime.GetLog().Write(std::string("stream subscriber failed: ") + e.what());
    }
  }
  std::erase_if(_entries, [](const Entry& entry) { return entry.State->Ended(); });
}

FrameStreams& FrameStreamsOf(Runtime& runtime) {
  if (FrameStreams* installed = runtime.Find<FrameStreams>()) return *installed;
  return runtime.AddSubsystem<FrameStreams>({FramePhase::FrameCallbacks});
}

}  // namespace engine
