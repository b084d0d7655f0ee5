#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// Moves the target's position in a straight line.
class MoveTween final : public Tween {
 public:
  MoveTween(TweenTarget target, MoveSettings settings, TweenTiming timing);

 private:
  float Begin() override;
  void Apply(float progress) override;
  void Finish() override;

  MoveSettings _settings;
  glm::vec3 _start{0.f};
  glm::vec3 _end{0.f};
};

}  // namespace engine
