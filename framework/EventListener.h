#pragma once
// The ordered callbacks registered under one event name. One list may hold callbacks of
// different payload kinds; raising checks each callback's kind as it comes to it.

#include <memory>
#include <vector>

#include "framework/Callback.h"
#include "framework/InvalidCastError.h"
#include "framework/PayloadKind.h"

namespace GameClient {

class EventListener {
 public:
  template <class... Args>
  bool Contains(const Callback<Args...>& call) const {
    return Find(PayloadKindOf<Args...>::Get(), *call.Binding()) != _listeners.end();
  }

  template <class... Args>
  void Add(const Callback<Args...>& call) {
    _listeners.push_back({PayloadKindOf<Args...>::Get(), call.Binding()});
  }

  // Removes the first equal callback, if any.
  template <class... Args>
  void Remove(const Callback<Args...>& call) {
    auto found = Find(PayloadKindOf<Args...>::Get(), *call.Binding());
    if (found != _listeners.end()) _listeners.erase(found);
  }

  // The length is read again before each call: a callback added during the raise is called in
  // the same raise, and clearing during the raise ends it after the running callback.
  void Invoke() { InvokeWith<>(); }

  template <class T>
  void Invoke(const T& arg) {
    InvokeWith<T>(arg);
  }

  void Clear() { _listeners.clear(); }
  std::size_t Count() const { return _listeners.size(); }

 private:
  struct Entry {
    PayloadKind Kind;
    std::shared_ptr<const CallbackBinding> Binding;
  };

  std::vector<Entry>::const_iterator Find(const PayloadKind& kind,
                                          const CallbackBinding& binding) const;

  template <class... Args>
  void InvokeWith(const Args&... args) {
    const PayloadKind kind = PayloadKindOf<Args...>::Get();
    for (std::size_t index = 0; index < _listeners.size(); ++index) {
      // Held here: the callback may clear this list while it runs.
      const Entry entry = _listeners[index];
      if (entry.Kind != kind)
        throw InvalidCastError("a callback taking " + PayloadKindName(entry.Kind) +
                               " cannot be raised with " + PayloadKindName(kind));
      static_cast<const TypedBinding<Args...>&>(*entry.Binding).Call(args...);
    }
  }

  std::vector<Entry> _listeners;
};

}  // namespace GameClient
