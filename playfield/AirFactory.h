#pragma once
// The spawner of oxygen canisters: numbers each new canister, keeps the ones not yet picked up
// and removes a canister when the astronaut touches it.

#include <memory>

#include "engine/core/Component.h"
#include "playfield/IFactory.h"
#include "playfield/Oxygen.h"

namespace Factory {

class AirFactory : public engine::Component, public IFactory {
 public:
  void DescribeFields(engine::FieldList& fields) override;

  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;
  void Generate(const glm::vec3& position) override;
  void ReleaseFarFrom(const glm::vec3& centre, float distance) override;

  // The canisters made here and not picked up, in creation order; the astronaut reads this list.
  std::shared_ptr<Item::OxygenList> InstantiateList = std::make_shared<Item::OxygenList>();

 private:
  void EventCollideAirPotion(const Item::Oxygen& target);

  int _genIdx = 1;
};

}  // namespace Factory
