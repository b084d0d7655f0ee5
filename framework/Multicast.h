#pragma once
// Several callbacks combined into one value; invoking it calls each in the order it was added.
// Like a combined delegate: the same callback added twice is called twice, and removing takes
// out its last occurrence.

#include <algorithm>
#include <vector>

#include "framework/Callback.h"

namespace GameClient {

template <class... Args>
class Multicast {
 public:
  Multicast& operator+=(Callback<Args...> callback) {
    _callbacks.push_back(std::move(callback));
    return *this;
  }

  Multicast& operator-=(const Callback<Args...>& callback) {
    auto last = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
    if (last != _callbacks.rend()) _callbacks.erase(std::next(last).base());
    return *this;
  }

  // Calls the callbacks as they were when the call began: a handler that adds or removes
  // handlers changes the next invocation, not this one.
  void Invoke(const Args&... args) const {
    const std::vector<Callback<Args...>> snapshot = _callbacks;
    for (const auto& callback : snapshot) callback(args...);
  }

  bool IsEmpty() const { return _callbacks.empty(); }
  std::size_t Count() const { return _callbacks.size(); }

 private:
  std::vector<Callback<Args...>> _callbacks;
};

}  // namespace GameClient
