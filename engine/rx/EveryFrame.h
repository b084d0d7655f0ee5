#pragma once
// A stream of a component that emits the component itself once per frame, from the frame after
// the subscription until the component, or its scene object, is destroyed.

#include <type_traits>

#include "engine/runtime/Runtime.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Stream.h"

namespace engine {

template <class C>
requires std::is_base_of_v<Component, C> Stream<C&> EveryFrame(C& component) {
  const Ref<C> watched = RefTo(component);
  return Stream<C&>([watched](typename Stream<C&>::Sink sink) {
    C* target = watched.Get();
    // A destroyed component has no frames left: the subscription is born disposed.
    if (!target) return Subscription{};
    Runtime& runtime = target->GetRuntime();
    auto tick = [watched, sink = std::move(sink)] {
      if (C* live = watched.Get()) sink(*live);
    };
    return FrameStreamsOf(runtime).Add(*target, std::move(tick), runtime.Time().Step);
  });
}

}  // namespace engine
