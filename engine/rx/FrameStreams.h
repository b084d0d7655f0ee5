#pragma once
// Drives the per-frame streams of a runtime: every live subscription is fed once per frame, in
// the per-frame callback phase, from the frame after it was made until it ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/rx/Subscription.h"

namespace engine {

class FrameStreams final : public Subsystem {
 public:
  // `tick` runs once per frame while `owner` lives and the subscription is not disposed.
  Subscription Add(Component& owner, std::function<void()> tick, std::uint64_t currentFrame);
  std::size_t Count() const;

  void RunPhase(FramePhase phase, Runtime& runtime) override;

 private:
  struct Entry {
    std::shared_ptr<SubscriptionState> State;
    // Shared, so that a run can hold it while a subscriber adds entries, without a copy.
    std::shared_ptr<const std::function<void()>> Tick;
    std::uint64_t StartFrame;
  };

  void Feed(Runtime& runtime);

  std::vector<Entry> _entries;
};

// The runtime's stream driver, added on first use.
FrameStreams& FrameStreamsOf(Runtime& runtime);

}  // namespace engine
