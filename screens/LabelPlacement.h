#pragma once
// Where an arrow's label goes so that it can be read: it starts where the template puts it, next
// to its arrow, and if it would cover a piece of the play screen's HUD or a label already placed,
// it slides further along the arrow's axis, away from where the arrow points, until it is clear.

#include <vector>

#include <glm/vec2.hpp>

namespace Voidrift::UI {

// An upright rectangle in canvas units.
struct LabelBox {
  glm::vec2 Min{0.0f};
  glm::vec2 Max{0.0f};

  LabelBox Moved(glm::vec2 by) const { return {Min + by, Max + by}; }
  LabelBox Grown(float margin) const { return {Min - margin, Max + margin}; }
  // Boxes that only touch do not overlap.
  bool Overlaps(const LabelBox& other) const;
};

// How much of `box` the obstacles cover, each counted on its own.
float CoveredArea(const LabelBox& box, const std::vector<LabelBox>& obstacles);

// How far `box` must slide along the unit vector `direction` (0 or more) to overlap none of
// `obstacles`: the least such distance, 0 when it is already clear.
float SlideClear(const LabelBox& box, glm::vec2 direction, const std::vector<LabelBox>& obstacles);
// The same, but never further than `furthest`: when no slide up to there is clear, the one up to
// there that covers least of the obstacles (the shortest of equals).
float SlideWithin(const LabelBox& box, glm::vec2 direction, const std::vector<LabelBox>& obstacles,
                  float furthest);

}  // namespace Voidrift::UI
