#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

// Turns the target's rotation the short way round, never through a full turn.
class RotateTween final : public Tween {
 public:
  RotateTween(TweenTarget target, RotateSettings settings, TweenTiming timing);

 private:
  float Begin() override;
  void Apply(float progress) override;
  void Finish() override;

  RotateSettings _settings;
  glm::quat _start{1.f, 0.f, 0.f, 0.f};
  glm::quat _end{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
