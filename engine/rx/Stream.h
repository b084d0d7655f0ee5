#pragma once
// A push stream: a chain of steps ending in a subscriber. Each Subscribe connects the chain to
// its source anew, so every subscription has its own step state (say, the last value seen).
//
//   EveryFrame(*this).Select([](Player& p) { return p.Carrying; }).DistinctUntilChanged()
//       .Where([](bool carrying) { return !carrying; }).Subscribe([](bool) { ... });

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/Subscription.h"

namespace engine {

template <class T>
class Stream {
 public:
  // References (the watched component) are passed as they are, values by const reference.
  using Arg = std::conditional_t<std::is_reference_v<T>, T, const T&>;
  using Sink = std::function<void(Arg)>;
  // Connects a sink to the source; returns the subscription.
  using Connect = std::function<Subscription(Sink)>;

  explicit Stream(Connect connect) : _connect(std::move(connect)) {}

  // Each value mapped through `map`.
  template <class Fn>
  auto Select(Fn map) const {
    using U = std::decay_t<std::invoke_result_t<const Fn&, Arg>>;
    return Stream<U>([connect = _connect, map](typename Stream<U>::Sink sink) {
      return connect([map, sink = std::move(sink)](Arg value) { sink(map(value)); });
    });
  }

  // Only the values for which `keep` is true.
  template <class Fn>
  Stream Where(Fn keep) const {
    return Stream([connect = _connect, keep](Sink sink) {
      return connect([keep, sink = std::move(sink)](Arg value) {
        if (keep(value)) sink(value);
      });
    });
  }

  // The first value, then only values that differ from the one before.
  Stream DistinctUntilChanged() const
      requires(!std::is_reference_v<T> && std::equality_comparable<T>) {
    return Stream([connect = _connect](Sink sink) {
      auto last = std::make_shared<std::optional<T>>();
      return connect([last, sink = std::move(sink)](Arg value) {
        if (*last && **last == value) return;
        *last = value;
        sink(value);
      });
    });
  }

  Subscription Subscribe(Sink subscriber) const { return _connect(std::move(subscriber)); }

 private:
  Connect _connect;
};

}  // namespace engine
