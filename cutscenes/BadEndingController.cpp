#include "cutscenes/BadEndingController.h"

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "framework/GameClient.h"

void BadEndingController::DescribeFields(engine::FieldList& fields) {
  fields.Add("player", player);
  fields.Add("pathGroup", pathGroup);
}

void BadEndingController::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnButtonClicked", [this] { OnButtonClicked(); });
}

void BadEndingController::OnFirstRun() {
  engine::Transform* drifting = player.Get();
  engine::Transform* path = pathGroup.Get();
  // Without the drift nothing would ever end the ending: go on to the fade at once.
  if (!drifting || !path || path->ChildCount() == 0) {
    // A missing player is reported first; a missing pathGroup and an empty one give the same
    // message.
    Warn(drifting ? "no waypoints under its pathGroup" : "no player");
    StartRoutine(FadeOut());
    return;
  }
  std::vector<glm::vec3> waypoints;
  for (const auto& child : path->Children())
    waypoints.push_back(child->GetTransform().LocalPosition());

  engine::Tweens* tweens = GetRuntime().Find<engine::Tweens>();
  if (!tweens) throw std::logic_error("BadEndingController needs the tweens: call InstallTweens");
  // The delay comes before the move, so the fade starts about 2 + 3 = 5 seconds after the first
  // run.
  engine::TweenTiming drift{
      .Duration = DRIFT_SECONDS, .Delay = STILL_SECONDS, .Easing = engine::Ease::InQuad};
  drift.OnComplete = [this] { StartRoutine(FadeOut()); };
  tweens->LocalPath(*drifting, std::move(waypoints), engine::PathKind::CatmullRom, PATH_RESOLUTION,
                    std::nullopt, std::move(drift), this);
  // Nothing waits for the turn: the credits come when the drift is done, wherever it stands.
  tweens->RotateLocal(
      *drifting, TURN_TO_EULER,
      {.Speed = TURN_DEGREES_PER_SECOND, .Delay = STILL_SECONDS, .Easing = engine::Ease::Linear},
      this);
}

void BadEndingController::OnDestroy() {
  _fade.Release();
}

void BadEndingController::OnButtonClicked() {
  // Only makes the request: neither the drift nor a running fade is stopped here.
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Credit);
}

engine::Routine BadEndingController::FadeOut() {
  _fade.Begin(GetRuntime().GetLog(), GetGameObject().Path() + ": BadEndingController");
  for (int step = 0; step < EndingFade::STEPS; ++step) {
    _fade.Apply(step);
    co_await engine::NextFrame{};
  }
  // The results stay on the black until the player picks retry, the title or the credits.
}

void BadEndingController::Warn(const char* what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": BadEndingController has " + what);
}
