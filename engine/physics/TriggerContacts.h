#pragma once
// Listens to the physics world for contacts that involve a trigger and keeps those that last.
// After each step it lists that step's events: a begin for each contact new in the step, a stay
// for each older one, in the order the contacts began (those of one step ordered by the
// creation of their colliders), the older collider of each pair first.

#include <memory>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider2D;
class Object;

struct TriggerEvent {
  // Weak: a callback may destroy either side before its turn comes.
  std::weak_ptr<Object> First;
  std::weak_ptr<Object> Second;
  bool Begins = false;
};

class TriggerContacts final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Replaces `events` with this step's; the vector's storage is reused.
  void CollectEvents(std::vector<TriggerEvent>& events);
  std::size_t TouchingCount() const { return _touching.size(); }

 private:
  struct Pair {
    Collider2D* First;
    Collider2D* Second;
    bool Fresh;
  };

  std::vector<Pair> _touching;
};

}  // namespace engine
