#pragma once
// The spawner of meteorites: one of four rock templates, chosen at random, at the asked place.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "playfield/IFactory.h"

namespace Factory {

// Every meteorite made, shared by the spawner (which adds to it) and the astronaut (which reads).
using MeteoriteList = std::vector<engine::Ref<engine::GameObject>>;

class MeteoriteFactory : public engine::Component, public IFactory {
 public:
  void DescribeFields(engine::FieldList& fields) override;

  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;
  void Generate(const glm::vec3& position) override;
  void ReleaseFarFrom(const glm::vec3& centre, float distance) override;

  std::shared_ptr<MeteoriteList> InstantiateList = std::make_shared<MeteoriteList>();
};

}  // namespace Factory
