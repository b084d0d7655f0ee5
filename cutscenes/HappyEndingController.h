#pragma once
// The happy ending: the picture fades in from black, the astronauts board the ship one at a
// time, the booster and the warp light up, the ship dashes off through the warp and vanishes,
// and the credits follow.

#include "cutscenes/EndingFade.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/HandlerList.h"

class HappyEndingController : public engine::Component, public engine::ClickHandlers {
 public:
  static constexpr float BOOST_SECONDS = 2.0f;
  static constexpr float DASH_SPEED = 1000.0f;
  // The ship's goal lies this far past the warp effect along the world's x axis.
  static constexpr float GOAL_PAST_WARP = 10.0f;
  static constexpr float CREDITS_DELAY = 1.5f;

  // Parent of the boarding figures (each with a PlayerEndingController).
  engine::Ref<engine::Transform> playerGroup;
  engine::Ref<engine::Transform> spaceship;
  // Both hidden on the template.
  engine::Ref<engine::GameObject> boosterEffect;
  engine::Ref<engine::GameObject> warpEffect;

  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;
  // The picture is black from the ending's very first frame, before the fade first runs.
  void OnCreate() override;
  void OnFirstRun() override;
  void OnDestroy() override;

  // Skips to the credits.
  void OnButtonClicked();

 private:
  engine::Routine FadeIn();
  engine::Routine GoWarp();
  engine::Routine BoardOneByOne();
  void StartDash();
  void Warn(const char* what);

  EndingFade _fade{EndingFade::Way::FromBlack};
};
