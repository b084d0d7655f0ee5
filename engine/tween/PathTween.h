#pragma once

#include <optional>

#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves the target's position along a path by eased arc length, optionally turning it to face
// along the way.
class PathTween final : public Tween {
 public:
  // Throws std::invalid_argument for a resolution below 1 or a negative look-ahead, so that bad
  // settings fail where they are made rather than when the tween starts.
  PathTween(TweenTarget target, PathSettings settings, TweenTiming timing);

 private:
  float Begin() override;
  void Apply(float progress) override;
  void Finish() override;

  void Face(float progress, const glm::vec3& position);

  PathSettings _settings;
  // Built when the tween starts, from the target's position then.
  std::optional<Path> _path;
};

}  // namespace engine
