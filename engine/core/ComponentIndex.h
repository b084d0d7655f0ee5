#pragma once
// The scene's live components by their exact type, each type's in the order they were added, so
// that code looking for every component of one type (a pilot scanning the field each frame)
// visits only those instead of casting every component of every object.

#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class ComponentIndex {
 public:
  // A component is listed under its dynamic type while it lives.
  void Add(Component& component);
  void Remove(Component& component);

  // Live components of exactly that type (not of types derived from it), oldest first. While a
  // Visiting guard is held, removed entries turn to nullptr in place and added ones go at the end.
  const std::vector<Component*>& Of(std::type_index type);

  // Holds the lists in place: gaps are not closed while a visit walks them.
  class Visiting {
   public:
    explicit Visiting(ComponentIndex& index) : _index(index) { ++_index._visits; }
    ~Visiting() { --_index._visits; }
    Visiting(const Visiting&) = delete;
    Visiting& operator=(const Visiting&) = delete;

   private:
    ComponentIndex& _index;
  };

 private:
  struct List {
    // Removed entries leave a gap (nullptr) until enough gather to close them up, so removing
    // stays cheap and the order holds.
    std::vector<Component*> Entries;
    std::size_t Gaps = 0;
  };
  static void CloseGaps(List& list);

  std::unordered_map<std::type_index, List> _lists;
  int _visits = 0;
};

}  // namespace engine
