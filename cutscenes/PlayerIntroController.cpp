/*
 * Plays one figure's warning sequence: PlayWarning fires the animation and starts the drift, the
 * end of the move calls PlayFix, and a delayed call then fires the weightless state.
 * IntroController starts the first run through PlayWarning, and Space starts later ones from
 * OnFrame.
 */
#include "cutscenes/PlayerIntroController.h"

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

void PlayerIntroController::DescribeFields(engine::FieldList& fields) {
  fields.Add("playerAnimator", playerAnimator);
  fields.Add("pathGroup", pathGroup);
  fields.Add("player", player);
}

void PlayerIntroController::OnCreate() {
  if (engine::Animator* animator = playerAnimator.Get()) {
    animator->Reset(TRIGGER_WARNING);
    animator->Reset(TRIGGER_FIX);
    animator->Reset(TRIGGER_GRAVITY_ZERO);
  }
}

void PlayerIntroController::OnFrame(float delta) {
  (void)delta;
  if (GetRuntime().GetInput().KeyWentDown(REPLAY_KEY)) PlayWarning();
}

void PlayerIntroController::PlayWarning() {
  // Fired before the player check, so the animation plays even for a figure with nothing to move.
  Fire(TRIGGER_WARNING);
  engine::Transform* moved = player.Get();
  if (!moved) {
    GetRuntime().GetLog().Write(GetGameObject().Path() + ": PlayerIntroController has no player");
    return;
  }
  std::vector<glm::vec3> waypoints;
  if (engine::Transform* path = pathGroup.Get()) {
    for (const auto& child : path->Children())
      waypoints.push_back(child->GetTransform().LocalPosition());
  }
  // Relative to where the figure is now and along its own axes, so each replay drops it another 2
  // units from its current spot before the path begins.
  moved->Translate(glm::vec3(0.0f, -DROP, 0.0f), engine::Space::Self);

  engine::Tweens* tweens = GetRuntime().Find<engine::Tweens>();
  if (!tweens) throw std::logic_error("PlayerIntroController needs the tweens: call InstallTweens");
  tweens->Kill(_move);
  engine::TweenTiming timing{.Duration = MOVE_SECONDS, .Easing = engine::Ease::Linear};
  timing.OnComplete = [this] { PlayFix(); };
  _move = tweens->LocalPath(*moved, std::move(waypoints), engine::PathKind::CatmullRom,
                            PATH_RESOLUTION, 0.0f, std::move(timing), this);
}

void PlayerIntroController::PlayFix() {
  Fire(TRIGGER_FIX);
  // Counted from the end of the move: Warning at 0 s, Fix at 3 s, GravityZero at 4 s.
  CallLater(GRAVITY_ZERO_DELAY, [this] { PlayGravityZero(); });
}

void PlayerIntroController::PlayGravityZero() {
  Fire(TRIGGER_GRAVITY_ZERO);
}

void PlayerIntroController::Fire(const std::string& trigger) {
  if (engine::Animator* animator = playerAnimator.Get()) animator->Fire(trigger);
}
