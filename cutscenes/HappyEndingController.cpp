#include "cutscenes/HappyEndingController.h"

#include <stdexcept>
#include <vector>

#include "cutscenes/PlayerEndingController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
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
  _fade.Begin(GetRuntime().GetLog(), GetGameObject().Path() + ": HappyEndingController");
  for (int step = 0; step < EndingFade::STEPS; ++step) {
    _fade.Apply(step);
    co_await engine::NextFrame{};
  }
  co_await StartRoutine(BoardOneByOne());

  SetShown(boosterEffect, true);
  SetShown(warpEffect, true);
  co_await engine::WaitSeconds{BOOST_SECONDS};
  SetShown(boosterEffect, false);
  SetShown(warpEffect, true);
  StartDash();
}

engine::Routine HappyEndingController::BoardOneByOne() {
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
  const glm::vec3 warpAt = warpEffect ? warpEffect->GetTransform().Position() : ship->Position();
  const glm::vec3 goal = warpAt + glm::vec3(GOAL_PAST_WARP, 0.0f, 0.0f);
  engine::Tweens* tweens = GetRuntime().Find<engine::Tweens>();
  if (!tweens) throw std::logic_error("HappyEndingController needs the tweens: call InstallTweens");
  engine::TweenTiming timing{.Speed = DASH_SPEED, .Easing = engine::Ease::Linear};
  timing.OnComplete = [this] { StartRoutine(GoWarp()); };
  tweens->Move(*ship, goal, std::move(timing), this);
}

engine::Routine HappyEndingController::GoWarp() {
  SetShown(warpEffect, false);
  if (engine::Transform* ship = spaceship.Get()) ship->GetGameObject().SetActive(false);
  co_await engine::WaitSeconds{CREDITS_DELAY};
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Credit);
}

void HappyEndingController::Warn(const char* what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": HappyEndingController has " + what);
}
