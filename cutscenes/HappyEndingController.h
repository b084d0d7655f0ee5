#pragma once
// The happy ending: the picture fades in from black, the astronauts board the ship one at a
// time, the booster and the warp light up, the ship flies into the warp, shrinking as it enters,
// the warp closes behind it; the results then wait for the player.

#include "cutscenes/EndingFade.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/ui/HandlerList.h"

class HappyEndingController : public engine::Component, public engine::ClickHandlers {
 public:
  static constexpr float BOOST_SECONDS = 2.0f;
  // Long enough to be seen: the ship speeds up into the warp's centre and is gone there.
  static constexpr float DASH_SECONDS = 2.2f;
  static constexpr float WARP_CLOSE_SECONDS = 0.5f;
  // Along the world's z axis, away from the ending's camera.
  static constexpr float GOAL_BEHIND_WARP = 3.0f;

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
  engine::Routine CloseWarp();
  engine::Routine BoardOneByOne();
  void StartDash();
  // Scales `target` from its scale now down to nothing over `seconds` along `easing`.
  engine::Routine Shrink(engine::Ref<engine::Transform> target, float seconds, engine::Ease easing);
  void Warn(const char* what);

  EndingFade _fade{EndingFade::Way::FromBlack};
};
