#pragma once
// The endings' fades of the camera rig's Filter, one colour step a frame in 31 steps: the happy
// ending's picture comes in from opaque black, the bad ending's goes out to it. Play hides the
// Filter, so the fade shows it first, or nothing would be seen.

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
  enum class Way { FromBlack, ToBlack };

  static constexpr int STEPS = 31;
  static constexpr glm::vec4 BLACK{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

  explicit EndingFade(Way way) : _way(way) {}

  // The colour of step `step` (0 .. STEPS - 1).
  static glm::vec4 ColorAt(Way way, int step);

  // Finds the rig's Filter and its image widget, shows the Filter and applies the first step, so
  // the frame this is called in already shows it; a missing piece is one log line naming `who`,
  // and the steps then change nothing. Calling it again only shows the first step again.
  void Begin(engine::Log& log, const std::string& who);
  void Apply(int step) const;
  // Hides the Filter again if this fade showed it: an ending cut short in mid-fade must not leave
  // a dark overlay over the screens that follow.
  void Release();

 private:
  Way _way;
  engine::Ref<engine::GameObject> _filter;
  engine::Ref<engine::Image> _image;
};
