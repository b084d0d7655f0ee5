#pragma once
// Where an edge arrow of the play screen goes for a target: the direction to it scaled far out
// and clamped into the box around the screen centre (1280 x 720 on a 16:9 screen), turned from
// straight up, and labelled with the whole units left to the catch; or, for a target in view,
// just beside it.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Voidrift::UI {

struct ArrowPlacement {
  glm::vec3 Position;
  // About z, 0 for straight up; negative turns to the right.
  float AngleDegrees;
};

// `offset`: target position minus the main player's; `half`: half the box's size.
ArrowPlacement PlaceArrow(const glm::vec3& offset, const glm::vec2& half = {640.0f, 360.0f});
// For a target that shows inside the box: the arrow's point stops `gap` short of the target on
// the line from `from` (where the astronaut shows) and points along it, at the target; straight
// up from below when the two meet.
ArrowPlacement PlaceArrowBeside(const glm::vec2& target, const glm::vec2& from, float gap);
// How far is left to go before the catch: the offset's length less `reach` (the two bodies'
// catching shapes together), rounded up to whole units and followed by "m". "0m" is a catch.
std::string DistanceLabel(const glm::vec3& offset, float reach = 0.0f);

}  // namespace Voidrift::UI
