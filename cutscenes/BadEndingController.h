#pragma once
// The bad ending: after a moment of stillness the lone astronaut drifts away along its path,
// slowly turning over; then the picture fades to black, under the results, which wait for the
// player.

#include <glm/vec3.hpp>

#include "cutscenes/EndingFade.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/HandlerList.h"

class BadEndingController : public engine::Component, public engine::ClickHandlers {
 public:
  static constexpr float STILL_SECONDS = 2.0f;
  static constexpr float DRIFT_SECONDS = 3.0f;
  static constexpr int PATH_RESOLUTION = 10;
  static constexpr glm::vec3 TURN_TO_EULER{64.8f, -2.2f, -155.0f};
  static constexpr float TURN_DEGREES_PER_SECOND = 3.0f;

  engine::Ref<engine::Transform> player;
  // Its children, in order, are the waypoints of the drift (their local positions).
  engine::Ref<engine::Transform> pathGroup;

  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;
  void OnFirstRun() override;
  void OnDestroy() override;

  // Skips to the credits.
  void OnButtonClicked();

 private:
  engine::Routine FadeOut();
  void Warn(const char* what);

  EndingFade _fade{EndingFade::Way::ToBlack};
};
