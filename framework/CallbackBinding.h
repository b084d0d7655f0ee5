#pragma once
// What a callback calls and on what. Equality is by identity (same operation on the same object,
// or the same explicit id), so duplicates can be found whatever the payload kind.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace GameClient {

class CallbackBinding {
 public:
  virtual ~CallbackBinding() = default;
  virtual bool SameAs(const CallbackBinding& other) const = 0;
};

template <class... Args>
class TypedBinding : public CallbackBinding {
 public:
  virtual void Call(const Args&... args) const = 0;
};

// A member function of an object of the scene graph. The object is held weakly: once it has
// been destroyed the call is skipped instead of reaching freed or torn-down memory.
template <class Target, class Method, class... Args>
class MemberBinding final : public TypedBinding<Args...> {
 public:
  MemberBinding(Target& target, Method method)
      : _target(std::static_pointer_cast<Target>(target.shared_from_this())),
        _address(&target),
        _method(method) {}

  void Call(const Args&... args) const override {
    std::shared_ptr<Target> target = _target.lock();
    if (!target || !target->IsAlive()) return;
    std::invoke(_method, *target, args...);
  }

  bool SameAs(const CallbackBinding& other) const override {
    const auto* same = dynamic_cast<const MemberBinding*>(&other);
    return same && same->_address == _address && same->_method == _method &&
           !same->_target.owner_before(_target) && !_target.owner_before(same->_target);
  }

 private:
  std::weak_ptr<Target> _target;
  const Target* _address;
  Method _method;
};

// A free callable with an id chosen by its owner; equal ids are equal callbacks.
template <class... Args>
class NamedBinding final : public TypedBinding<Args...> {
 public:
  NamedBinding(std::string id, std::function<void(const Args&...)> action)
      : _id(std::move(id)), _action(std::move(action)) {}

  void Call(const Args&... args) const override { _action(args...); }

  bool SameAs(const CallbackBinding& other) const override {
    const auto* same = dynamic_cast<const NamedBinding*>(&other);
    return same && same->_id == _id;
  }

 private:
  std::string _id;
  std::function<void(const Args&...)> _action;
};

}  // namespace GameClient
