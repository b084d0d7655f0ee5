#pragma once
// Safe references: a Ref tests as absent once its target is destroyed, and never dangles.

#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::weak_ptr<T> target) : _target(std::move(target)) {}
  Ref(const std::shared_ptr<T>& target) : _target(target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _target(other.Weak()) {}

  // The target, or nullptr when it was never set or has been destroyed.
  T* Get() const {
    std::shared_ptr<T> strong = _target.lock();
    return strong && strong->IsAlive() ? strong.get() : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  // A keep-alive handle: the memory stays valid (not the liveness) while it is held.
  std::shared_ptr<T> Keep() const { return _target.lock(); }
  const std::weak_ptr<T>& Weak() const { return _target; }
  void Reset() { _target.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) {
    return !a._target.owner_before(b._target) && !b._target.owner_before(a._target) &&
           a._target.lock().get() == b._target.lock().get();
  }

 private:
  T& Deref() const {
    T* target = Get();
    if (!target) throw MissingReferenceError("reference to a destroyed or unset object");
    return *target;
  }

  std::weak_ptr<T> _target;
};

// A Ref to an object the caller holds by reference; T must derive from Object.
template <class T>
Ref<T> RefTo(T& target) {
  return Ref<T>(std::static_pointer_cast<T>(target.shared_from_this()));
}

}  // namespace engine
