#pragma once
// The astronaut the user steers: turns and pushes its body with thruster puffs, loses air and
// refills it from canisters, asks for canisters and meteorites when too few are near, and raises
// game over once and the arrival at the command module.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody2D.h"
#include "framework/DefaultValue.h"
#include "framework/PrefabPath.h"
#include "playfield/AbstractPlayer.h"
#include "playfield/MeteoriteFactory.h"
#include "playfield/Oxygen.h"
#include "playfield/PlayerDirection.h"
#include "playfield/ThrusterPuffs.h"

namespace Player {

class MainPlayer : public AbstractPlayer {
 public:
  void DescribeFields(engine::FieldList& fields) override;
  void OnTriggerBegin(engine::GameObject& other) override;

  engine::Routine OnEnter() override;
  engine::Routine OnExit() override;
  void Tick(float delta) override;
  void Control(PlayerDirection dir);
  void Move() override {}

 private:
  engine::Ref<engine::RigidBody2D> _rigidBody2D;
  float _torque = 0.0f;

 public:
  float AirGauge = static_cast<float>(GameClient::DefaultValue::Air);

 private:
  int _airCount = 0;
  int _meteoriteCount = 0;

 public:
  // The spawners' own lists once play is built; only read here.
  std::shared_ptr<Item::OxygenList> Items = std::make_shared<Item::OxygenList>();
  std::shared_ptr<Factory::MeteoriteList> Meteorites = std::make_shared<Factory::MeteoriteList>();

 private:
  bool _isDie = false;
  ThrusterPuffs _puffs{GameClient::PrefabPath::PREFAB_WHITE_EFFECT};

 public:
  bool IsPorter = false;
  // The command module, which draws the astronaut in while it tows a member (ShortPull).
  engine::Ref<engine::Transform> CommandTr;
  // The arrow keys have moved the astronaut in this game (KeyboardNudge): its time is no record.
  bool Nudged = false;

  // The member in tow was thrown out again: nobody is towed now, and nothing was delivered.
  void LetGoOfTow();

 private:
  // Set by a let-go and cleared by the next pick-up: the arrival watch sees no delivery in it.
  bool _letGo = false;

  void CalculateAirPotion(float delta);
  void CalculateMeteorite(float delta);
  void CalculateAirGauge();
  void PullTowardCommand();
  void EventCollideAirpotion(const Item::Oxygen& target);
  void EventPlayerDoPorter();
  void StartArrivalWatch();
  void MakeThrusterEffect(const glm::vec3& localPosition, const glm::vec3& localEulerDegrees);
};

}  // namespace Player
