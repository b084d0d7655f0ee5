#include "cutscenes/HappyEndingController.h"

#include <stdexcept>
#include <vector>

#include "cutscenes/PlayerEndingController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "framework/GameClient.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace

void HappyEndingController::DescribeFields(engine::FieldList& fields) {
  fields.Add("playerGroup", playerGroup);
  fields.Add("spaceship", spaceship);
  fields.Add("boosterEffect", boosterEffect);
  fields.Add("warpEffect", warpEffect);
}

void HappyEndingController::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnButtonClicked", [this] { OnButtonClicked(); });
}

void HappyEndingController::OnCreate() {
  _fade.Begin(GetRuntime().GetLog(), GetGameObject().Path() + ": HappyEndingController");
}

void HappyEndingController::OnFirstRun() {
  StartRoutine(FadeIn());
}

void HappyEndingController::OnDestroy() {
  _fade.Release();
}

void HappyEndingController::OnButtonClicked() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Credit);
}

engine::Routine HappyEndingController::FadeIn() {
  // Repeats the call from OnCreate: the Filter is shown again if something hid it in between, and
  // looked up again if the first call did not find it.
  _fade.Begin(GetRuntime().GetLog(), GetGameObject().Path() + ": HappyEndingController");
  for (int step = 0; step < EndingFade::STEPS; ++step) {
    _fade.Apply(step);
    co_await engine::NextFrame{};
  }
  // Waits for the last figure, so the booster never lights while someone is still boarding.
  co_await StartRoutine(BoardOneByOne());

  SetShown(boosterEffect, true);
  SetShown(warpEffect, true);
  co_await engine::WaitSeconds{BOOST_SECONDS};
  SetShown(boosterEffect, false);
  SetShown(warpEffect, true);
  StartDash();
}

engine::Routine HappyEndingController::BoardOneByOne() {
  // Refs rather than raw pointers, because the loop below waits across frames and a figure may be
  // destroyed before its turn.
  std::vector<engine::Ref<PlayerEndingController>> figures;
  if (engine::Transform* group = playerGroup.Get()) {
    for (PlayerEndingController* figure :
         group->GetGameObject().GetComponentsInChildren<PlayerEndingController>())
      figures.push_back(engine::RefTo(*figure));
  }
  for (const engine::Ref<PlayerEndingController>& figure : figures) {
    if (!figure) continue;
    figure->PlayIn();
    // Checked at once, then once a frame; a figure destroyed on the way is passed over.
    while (figure && !figure->isInship) co_await engine::NextFrame{};
  }
}

void HappyEndingController::StartDash() {
  engine::Transform* ship = spaceship.Get();
  if (!ship) {
    Warn("no spaceship to dash off");
    StartRoutine(GoWarp());
    return;
  }
  // Taken now: the ship keeps to this goal even if the warp effect moves on.
  // A little behind the warp's disc, so the ship passes into it rather than over it.
  const glm::vec3 warpAt = warpEffect ? warpEffect->GetTransform().Position() : ship->Position();
  const glm::vec3 goal = warpAt + glm::vec3(0.0f, 0.0f, GOAL_BEHIND_WARP);
  engine::Tweens* tweens = GetRuntime().Find<engine::Tweens>();
  if (!tweens) throw std::logic_error("HappyEndingController needs the tweens: call InstallTweens");
  // Gathering speed from the start, so the departure reads as motion, not a pop at the end.
  engine::TweenTiming timing{.Duration = DASH_SECONDS, .Easing = engine::Ease::InSine};
  timing.OnComplete = [this] { StartRoutine(GoWarp()); };
  tweens->Move(*ship, goal, std::move(timing), this);
  StartRoutine(Shrink(ship->GetGameObject().TransformRef(), DASH_SECONDS, engine::Ease::InCubic));
}

engine::Routine HappyEndingController::Shrink(engine::Ref<engine::Transform> target, float seconds,
                                              engine::Ease easing) {
  if (!target) co_return;
  // Each step scales this starting value, not the current one, so the factors do not multiply up.
  // Over 0.5 seconds with InQuad, a first frame of 0.25 seconds gives 1 - 0.25 = 0.75 of the
  // start.
  const glm::vec3 start = target->LocalScale();
  for (float elapsed = 0.0f; elapsed < seconds && target;) {
    elapsed += GetRuntime().Time().Delta;
    target->SetLocalScale(start * (1.0f - engine::Evaluate(easing, elapsed / seconds)));
    co_await engine::NextFrame{};
  }
}

engine::Routine HappyEndingController::GoWarp() {
  if (engine::Transform* ship = spaceship.Get()) ship->GetGameObject().SetActive(false);
  // The results stay over the closing warp until the player picks retry, the title or the credits.
  co_await StartRoutine(CloseWarp());
}

engine::Routine HappyEndingController::CloseWarp() {
  engine::GameObject* warp = warpEffect.Get();
  if (!warp) co_return;
  co_await StartRoutine(Shrink(warp->TransformRef(), WARP_CLOSE_SECONDS, engine::Ease::InQuad));
  // Goes through the ref again, since the warp may have been destroyed during the wait and the raw
  // pointer would then dangle.
  SetShown(warpEffect, false);
}

void HappyEndingController::Warn(const char* what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": HappyEndingController has " + what);
}
