/*
 * Moves one figure along its waypoints with a tween and then reports it aboard. PlayIn starts the
 * move and GetIn, its completion callback, hides the player and sets isInship.
 * HappyEndingController polls that flag before it sends the next figure, so boarding goes one at a
 * time. The tweens must be installed before PlayIn is called.
 */
#include "cutscenes/PlayerEndingController.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

void PlayerEndingController::DescribeFields(engine::FieldList& fields) {
  fields.Add("playerAnimator", playerAnimator);
  fields.Add("pathGroup", pathGroup);
  fields.Add("player", player);
  fields.Add("isInship", isInship);
}

void PlayerEndingController::PlayIn() {
  engine::Transform* moved = player.Get();
  engine::Transform* path = pathGroup.Get();
  // A figure that cannot move never boards: the ending waits at it, as for a move that never ends.
  if (!moved) return Warn("no player");
  if (!path || path->ChildCount() == 0) return Warn("no waypoints under its pathGroup");
  std::vector<glm::vec3> waypoints;
  // Positions are copied here, so moving the waypoint objects later does not bend a run already
  // under way.
  for (const auto& child : path->Children())
    waypoints.push_back(child->GetTransform().LocalPosition());

  engine::Tweens* tweens = GetRuntime().Find<engine::Tweens>();
  if (!tweens)
    throw std::logic_error("PlayerEndingController needs the tweens: call InstallTweens");
  engine::TweenTiming timing{.Duration = BOARDING_SECONDS, .Easing = engine::Ease::Linear};
  timing.OnComplete = [this] { GetIn(); };
  tweens->LocalPath(*moved, std::move(waypoints), engine::PathKind::CatmullRom, PATH_RESOLUTION,
                    std::nullopt, std::move(timing), this);
}

void PlayerEndingController::GetIn() {
  // A player destroyed by now does not hold up the ending: isInship is set either way.
  if (engine::Transform* moved = player.Get()) moved->GetGameObject().SetActive(false);
  isInship = true;
}

void PlayerEndingController::Warn(const char* what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": PlayerEndingController has " + what +
                              "; the figure cannot board");
}
