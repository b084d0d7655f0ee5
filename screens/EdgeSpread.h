#pragma once
// Where the edge arrows of the play screen settle: each as near the spot that points at its
// target as it can be, with all it covers (the arrow and the label beside it) inside the screen,
// off the HUD and the lower corners where the thumbs rest, and off the arrows settled before it:
// arrows that meet spread along the edge instead of stacking.

#include <vector>

#include <glm/vec2.hpp>

#include "screens/LabelPlacement.h"

namespace Voidrift::UI {

struct EdgeRoom {
  // Half the box the arrows sit on the edge of; its centre is the origin of every box here.
  glm::vec2 Half{640.0f, 360.0f};
  // Boxes nothing of an edge arrow may cover.
  std::vector<LabelBox> KeepOut;
  // Room kept between what one arrow covers and what another covers, or a keep-out box.
  float Gap = 0.0f;
};

struct EdgeArrow {
  // Where its point wants to be, on the box's edge.
  glm::vec2 Tip{0.0f};
  // What it covers with its point at `Tip`; moving the point moves all of it.
  std::vector<LabelBox> Covers;
};

// The points of `arrows`, placed in order: each moved along the box's edge (around its corners if
// need be) to the nearest place where what it covers lies inside the box, clear of the keep-out
// boxes and of the arrows placed before it; where what it covers would stick out of the box, the
// point moves in just far enough (an arrow turned along the edge lies against it). Of two places
// as near, the one counter-clockwise. Where no place is clear, the nearest covering least.
std::vector<glm::vec2> SpreadAlongEdge(const std::vector<EdgeArrow>& arrows, const EdgeRoom& room);

// Distance along the edge of the box of half size `half`, counter-clockwise from its bottom-left
// corner, of the edge point nearest `p`; and the edge point at such a distance (any real number:
// it goes round).
float AlongEdge(glm::vec2 p, glm::vec2 half);
glm::vec2 EdgePoint(float along, glm::vec2 half);

}  // namespace Voidrift::UI
