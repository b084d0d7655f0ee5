#pragma once
// The endings' fade of the camera rig's Filter: opaque black to transparent black in 31 colour
// steps, one a frame. Play hides the Filter, so the fade shows it first, or nothing would be seen.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
class Log;
}  // namespace engine

class EndingFade {
 public:
  static constexpr int STEPS = 31;
  static constexpr glm::vec4 FROM{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 TO{0.0f, 0.0f, 0.0f, 0.0f};

  // The colour of step `step` (0 .. STEPS - 1).
  static glm::vec4 ColorAt(int step);

  // Finds the rig's Filter and its image widget and shows the Filter; a missing piece is one log
  // line naming `who`, and the steps then change nothing.
  void Begin(engine::Log& log, const std::string& who);
  void Apply(int step) const;
  // Hides the Filter again if this fade showed it: an ending cut short in mid-fade must not leave
  // a dark overlay over the screens that follow.
  void Release();

 private:
  engine::Ref<engine::GameObject> _filter;
  engine::Ref<engine::Image> _image;
};
