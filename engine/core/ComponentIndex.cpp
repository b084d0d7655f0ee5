/*
 * Each component remembers its slot in the list of its type, so a removal blanks one entry without
 * a search. The gaps are closed later, by a removal or a lookup, and only while no visit is open.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void ComponentIndex::Add(Component& component) {
  if (component._indexSlot != Component::kNotIndexed) return;
  List& list = _lists[std::type_index(typeid(component))];
  component._indexSlot = list.Entries.size();
  list.Entries.push_back(&component);
}

void ComponentIndex::Remove(Component& component) {
  if (component._indexSlot == Component::kNotIndexed) return;
  List& list = _lists[std::type_index(typeid(component))];
  list.Entries[component._indexSlot] = nullptr;
  component._indexSlot = Component::kNotIndexed;
  // Closed up once they are half the list: each removal pays for one move on average.
  if (++list.Gaps * 2 > list.Entries.size() && _visits == 0) CloseGaps(list);
}

const std::vector<Component*>& ComponentIndex::Of(std::type_index type) {
  List& list = _lists[type];
  if (list.Gaps > 0 && _visits == 0) CloseGaps(list);
  return list.Entries;
}

void ComponentIndex::CloseGaps(List& list) {
  // Erasing keeps the order but shifts every entry behind a gap, so the stored slots must be
  // rewritten or a later Remove would blank the wrong entry.
  std::erase(list.Entries, nullptr);
  for (std::size_t slot = 0; slot < list.Entries.size(); ++slot)
    list.Entries[slot]->_indexSlot = slot;
  list.Gaps = 0;
}

}  // namespace engine
