#pragma once
// One astronaut figure of the happy ending: climbs aboard along its path in one second, then
// vanishes into the ship.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/Animator.h"

class PlayerEndingController : public engine::Component {
 public:
  static constexpr float BOARDING_SECONDS = 1.0f;
  static constexpr int PATH_RESOLUTION = 10;

  // Kept on the template for the figure's animations; the boarding does not fire any.
  engine::Ref<engine::Animator> playerAnimator;
  // Its children, in order, are the waypoints of the boarding move (their local positions).
  engine::Ref<engine::Transform> pathGroup;
  // The transform that moves and is then hidden.
  engine::Ref<engine::Transform> player;
  // Set once the figure is aboard; never cleared.
  bool isInship = false;

  void DescribeFields(engine::FieldList& fields) override;

  void PlayIn();

 private:
  void GetIn();
  void Warn(const char* what);
};
