/*
 * Searches a plain vector from the front, which keeps the order of first insertion that a map
 * sorted by key would lose.
 */
#include "framework/DialogueGroups.h"

#include <algorithm>

namespace GameClient {

const std::vector<DialogueData>* DialogueGroups::Find(int distance) const {
  auto found = std::find_if(_groups.begin(), _groups.end(),
                            [distance](const Group& group) { return group.first == distance; });
  return found == _groups.end() ? nullptr : &found->second;
}

std::vector<DialogueData>& DialogueGroups::GetOrAdd(int distance) {
  auto found = std::find_if(_groups.begin(), _groups.end(),
                            [distance](const Group& group) { return group.first == distance; });
  if (found != _groups.end()) return found->second;
  // Adding a group can move the vector's storage, so pointers and references from earlier Find or
  // GetOrAdd calls must not be kept across it.
  return _groups.emplace_back(distance, std::vector<DialogueData>()).second;
}

std::vector<int> DialogueGroups::Keys() const {
  std::vector<int> keys;
  keys.reserve(_groups.size());
  for (const Group& group : _groups) keys.push_back(group.first);
  return keys;
}

}  // namespace GameClient
