/*
 * Keeps callbacks under names in the order they were added and finds them by linear search.
 */
#include "engine/ui/HandlerList.h"

#include <algorithm>

namespace engine {

void HandlerList::Add(std::string name, std::function<void()> handler) {
  _entries.push_back({std::move(name), std::move(handler)});
}

// With duplicate names the earliest entry wins. The pointer goes into the vector, so a later Add
// may invalidate it.
const std::function<void()>* HandlerList::Find(std::string_view name) const {
  auto it = std::find_if(_entries.begin(), _entries.end(),
                         [name](const Entry& entry) { return entry.Name == name; });
  return it == _entries.end() ? nullptr : &it->Handler;
}

std::vector<std::string> HandlerList::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : _entries) names.push_back(entry.Name);
  return names;
}

}  // namespace engine
