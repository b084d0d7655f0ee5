#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

// The live drawables of one kind. Each item keeps its own slot (its index here), so adding and
// removing cost the same however many there are, and a frame visits only what can draw.
template <class T>
class DrawList {
 public:
  static constexpr std::size_t kAbsent = std::numeric_limits<std::size_t>::max();

  // `slot` is the item's own record of its place; kAbsent while it is not listed.
  void Add(T& item, std::size_t& slot) {
    if (slot != kAbsent) return;
    slot = _items.size();
    _items.push_back(&item);
    _slots.push_back(&slot);
  }

  // The last item moves into the freed place.
  void Remove(std::size_t& slot) {
    if (slot == kAbsent) return;
    const std::size_t last = _items.size() - 1;
    _items[slot] = _items[last];
    _slots[slot] = _slots[last];
    *_slots[slot] = slot;
    _items.pop_back();
    _slots.pop_back();
    slot = kAbsent;
  }

  const std::vector<T*>& Items() const { return _items; }

 private:
  std::vector<T*> _items;
  std::vector<std::size_t*> _slots;
};

}  // namespace engine
