// Named, argument-less public operations of a component that buttons can call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HandlerList {
 public:
  void Add(std::string name, std::function<void()> handler);
  // nullptr when no handler has that name.
  const std::function<void()>* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string Name;
    std::function<void()> Handler;
  };
  std::vector<Entry> _entries;
};

// Mixed into a component whose public operations buttons are bound to by name:
//   void DescribeHandlers(HandlerList& handlers) override {
//     handlers.Add("OnClickStart", [this] { OnClickStart(); });
//   }
class ClickHandlers {
 public:
  virtual ~ClickHandlers() = default;
  virtual void DescribeHandlers(HandlerList& handlers) = 0;
};

}  // namespace engine
