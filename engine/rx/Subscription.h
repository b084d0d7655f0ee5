#pragma once
// The disposable handle of a subscribed stream. Dropping the handle does not end the
// subscription: it runs until disposed or until the component it watches is destroyed.

#include <memory>

#include "engine/core/Component.h"

namespace engine {

struct SubscriptionState {
  bool Disposed = false;
  // The stream ends once this component (and so once its scene object) is destroyed.
  Ref<Component> Owner;

  bool Ended() const { return Disposed || !Owner; }
};

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<SubscriptionState> state) : _state(std::move(state)) {}

  void Dispose() {
    if (_state) _state->Disposed = true;
  }
  // True for a default handle, after Dispose, and once the watched component is gone.
  bool IsDisposed() const { return !_state || _state->Ended(); }

 private:
  std::shared_ptr<SubscriptionState> _state;
};

}  // namespace engine
