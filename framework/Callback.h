#pragma once
// A callback taking Args (none, or one payload): a member function on a scene-graph object, or a
// callable with an explicit id. Two callbacks are equal when they call the same operation on the
// same object (or carry the same id).
//
//   auto call = Callback<int>::Of(*this, &Ingame::EventAirValueChange);

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/CallbackBinding.h"

namespace GameClient {

template <class... Args>
class Callback {
 public:
  template <class Target, class Method>
  requires std::is_base_of_v<engine::Object, Target> &&
      std::is_invocable_v<Method, Target&, const Args&...>
  static Callback Of(Target& target, Method method) {
    return Callback(std::make_shared<MemberBinding<Target, Method, Args...>>(target, method));
  }

  static Callback Named(std::string id, std::function<void(const Args&...)> action) {
    return Callback(std::make_shared<NamedBinding<Args...>>(std::move(id), std::move(action)));
  }

  void operator()(const Args&... args) const { _binding->Call(args...); }

  const std::shared_ptr<const TypedBinding<Args...>>& Binding() const { return _binding; }

  friend bool operator==(const Callback& a, const Callback& b) {
    return a._binding->SameAs(*b._binding);
  }

 private:
  explicit Callback(std::shared_ptr<const TypedBinding<Args...>> binding)
      : _binding(std::move(binding)) {}

  std::shared_ptr<const TypedBinding<Args...>> _binding;
};

}  // namespace GameClient
