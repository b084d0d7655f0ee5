#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Item {
  int Id;
  std::size_t Slot = DrawList<Item>::kAbsent;
};

bool Holds(const DrawList<Item>& list, std::initializer_list<int> ids) {
  if (list.Items().size() != ids.size()) return false;
  return std::all_of(ids.begin(), ids.end(), [&](int id) {
    return std::any_of(list.Items().begin(), list.Items().end(),
                       [id](const Item* item) { return item->Id == id; });
  });
}

TEST(DrawListTest, RemovingKeepsEverySlotTrue) {
  std::array<Item, 4> items{Item{0}, Item{1}, Item{2}, Item{3}};
  DrawList<Item> list;
  for (Item& item : items) list.Add(item, item.Slot);
  list.Add(items[2], items[2].Slot);  // a second add changes nothing
  EXPECT_TRUE(Holds(list, {0, 1, 2, 3}));

  list.Remove(items[1].Slot);  // the last item moves into slot 1
  EXPECT_EQ(items[1].Slot, DrawList<Item>::kAbsent);
  EXPECT_TRUE(Holds(list, {0, 2, 3}));
  for (const Item& item : items) {
    if (item.Slot != DrawList<Item>::kAbsent) {
      EXPECT_EQ(list.Items()[item.Slot], &item);
    }
  }

  list.Remove(items[3].Slot);  // the moved item, found through its updated slot
  list.Remove(items[1].Slot);  // already gone: nothing happens
  list.Remove(items[2].Slot);  // the last one
  EXPECT_TRUE(Holds(list, {0}));
  EXPECT_EQ(items[0].Slot, 0u);
}

}  // namespace
}  // namespace engine
