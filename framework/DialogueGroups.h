#pragma once
// One crew member's lines grouped by distance key. Keys come out in the order each was first
// added (file order); each group holds its lines in file order.

#include <utility>
#include <vector>

#include "framework/DialogueData.h"

namespace GameClient {

class DialogueGroups {
 public:
  using Group = std::pair<int, std::vector<DialogueData>>;

  // The lines under `distance`, or nullptr.
  const std::vector<DialogueData>* Find(int distance) const;
  // The lines under `distance`; a new empty group at the end when there is none.
  std::vector<DialogueData>& GetOrAdd(int distance);

  std::vector<int> Keys() const;
  std::size_t size() const { return _groups.size(); }
  bool empty() const { return _groups.empty(); }
  std::vector<Group>::const_iterator begin() const { return _groups.begin(); }
  std::vector<Group>::const_iterator end() const { return _groups.end(); }

 private:
  std::vector<Group> _groups;
};

}  // namespace GameClient
