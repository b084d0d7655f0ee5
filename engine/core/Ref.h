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
  explicit Ref(std::weak_ptr<T> target) : _target(std::move(target)), _raw(_target.lock().get()) {}
  Ref(const std::shared_ptr<T>& target) : _target(target), _raw(target.get()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _target(other.Weak()), _raw(other.Raw()) {}

  // The target, or nullptr when it was never set or has been destroyed.
  T* Get() const {
    // One thread: an unexpired weak pointer keeps `_raw` valid, with no reference count touched.
    return _raw && !_target.expired() && _raw->IsAlive() ? _raw : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  // A keep-alive handle: the memory stays valid (not the liveness) while it is held.
  std::shared_ptr<T> Keep() const { return _target.lock(); }
  const std::weak_ptr<T>& Weak() const { return _target; }
  // The target's address whatever its state; for conversions and comparisons only.
  T* Raw() const { return _target.expired() ? nullptr : _raw; }
  // Asks the cache early for what a Get will read: the reference counts just before the target
  // (make_shared places them there) and the target's first bytes. The address is never
  // followed, so a freed target is harmless.
  void Prefetch() const {
    if (!_raw) return;
    const char* at = reinterpret_cast<const char*>(_raw);
    __builtin_prefetch(at - sizeof(long));
    __builtin_prefetch(at + 56);
  }
  void Reset() {
    _target.reset();
    _raw = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Raw() == b.Raw(); }

 private:
  T& Deref() const {
    T* target = Get();
    if (!target) throw MissingReferenceError("reference to a destroyed or unset object");
    return *target;
  }

  std::weak_ptr<T> _target;
  T* _raw = nullptr;
};

// A Ref to an object the caller holds by reference; T must derive from Object.
template <class T>
Ref<T> RefTo(T& target) {
  return Ref<T>(std::static_pointer_cast<T>(target.shared_from_this()));
}

}  // namespace engine
