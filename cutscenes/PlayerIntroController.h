#pragma once
// One astronaut figure of the opening: on the alarm it plays its warning animation, drops and
// drifts along its path, then steadies itself and floats weightless. Space replays the move.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/Animator.h"
#include "engine/tween/TweenRunner.h"

class PlayerIntroController : public engine::Component {
 public:
  static constexpr const char* TRIGGER_WARNING = "Warning";
  static constexpr const char* TRIGGER_FIX = "Fix";
  static constexpr const char* TRIGGER_GRAVITY_ZERO = "GravityZero";
  static constexpr float DROP = 2.0f;
  static constexpr float MOVE_SECONDS = 3.0f;
  static constexpr int PATH_RESOLUTION = 10;
  static constexpr float GRAVITY_ZERO_DELAY = 1.0f;
  static constexpr const char* REPLAY_KEY = "space";

  engine::Ref<engine::Animator> playerAnimator;
  // Its children, in order, are the waypoints of the move (their local positions).
  engine::Ref<engine::Transform> pathGroup;
  // The transform that moves.
  engine::Ref<engine::Transform> player;

  void DescribeFields(engine::FieldList& fields) override;
  void OnCreate() override;
  void OnFrame(float delta) override;

  void PlayWarning();

 private:
  void PlayFix();
  void PlayGravityZero();
  void Fire(const std::string& trigger);

  // A replay replaces the running move, so an abandoned move never reports its end.
  engine::TweenHandle _move;
};
