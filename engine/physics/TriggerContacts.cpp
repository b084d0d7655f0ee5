/*
 * Keeps a list of touching collider pairs, fed by Box2D's contact callbacks, and turns it into
 * events once per step. The callbacks only record, so no game code runs inside them. The list
 * holds raw pointers, so a collider's fixture must be destroyed, which ends its contacts, before
 * the collider itself goes.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

void TriggerContacts::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  Collider2D* first = ColliderOf(a);
  Collider2D* second = ColliderOf(b);
  if (second->_sequence < first->_sequence) std::swap(first, second);
  _touching.push_back({first, second, true});
}

void TriggerContacts::EndContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  Collider2D* one = ColliderOf(a);
  Collider2D* other = ColliderOf(b);
  // Box2D's A and B need not follow creation order, so both arrangements are tried.
  auto it = std::find_if(_touching.begin(), _touching.end(), [&](const Pair& pair) {
    return (pair.First == one && pair.Second == other) ||
           (pair.First == other && pair.Second == one);
  });
  // Erasing in place keeps the others in order, which CollectEvents relies on.
  if (it != _touching.end()) _touching.erase(it);
}

void TriggerContacts::CollectEvents(std::vector<TriggerEvent>& events) {
  events.clear();
  // Contacts that began in this step sit at the end; the broad phase's order is not ours.
  auto fresh =
      std::find_if(_touching.begin(), _touching.end(), [](const Pair& pair) { return pair.Fresh; });
  // Only the new pairs are sorted: sequences (2,5), (1,7), (2,3) become (1,7), (2,3), (2,5). With
  // none new the range is empty.
  std::sort(fresh, _touching.end(), [](const Pair& x, const Pair& y) {
    return std::pair(x.First->_sequence, x.Second->_sequence) <
           std::pair(y.First->_sequence, y.Second->_sequence);
  });
  for (Pair& pair : _touching) {
    events.push_back({pair.First->weak_from_this(), pair.Second->weak_from_this(), pair.Fresh});
    // Clearing the mark makes the same pair a stay next time.
    pair.Fresh = false;
  }
}

}  // namespace engine
