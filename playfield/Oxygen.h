#pragma once
// One oxygen canister: touching the astronaut raises the pickup event with the canister itself.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Item {

class Oxygen : public engine::Component {
 public:
  void DescribeFields(engine::FieldList& fields) override;
  void OnTriggerBegin(engine::GameObject& other) override;

  // The canister's number within its spawner: 1, 2, 3, ... never reused.
  int Idx = 0;
};

// The canisters in play, shared by the spawner (which changes it) and the astronaut (which reads).
using OxygenList = std::vector<engine::Ref<Oxygen>>;

nlohmann::json ToTraceJson(const Oxygen& canister);

}  // namespace Item
