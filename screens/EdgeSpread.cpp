#include "screens/EdgeSpread.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace Voidrift::UI {

namespace {

// The edge is tried at this spacing, in the box's units.
constexpr float kStep = 2.0f;
// How far past the box's edge a cover may reach and still count as inside: the rounding of a
// turned arrow's corners, not a visible part.
constexpr float kEdgeSlack = 0.5f;

// How much of `covers` lies outside the box or on what is taken: 0 for a clear place.
float Covering(const std::vector<LabelBox>& covers, const EdgeRoom& room,
               const std::vector<LabelBox>& taken) {
  const LabelBox inside = LabelBox{-room.Half, room.Half}.Grown(kEdgeSlack);
  float covered = 0.0f;
  for (const LabelBox& box : covers) {
    const glm::vec2 size = box.Max - box.Min;
    covered += size.x * size.y - CoveredArea(box, {inside}) + CoveredArea(box, taken);
  }
  return covered;
}

std::vector<LabelBox> MovedBy(const std::vector<LabelBox>& boxes, glm::vec2 by) {
  std::vector<LabelBox> moved;
  for (const LabelBox& box : boxes) moved.push_back(box.Moved(by));
  return moved;
}

}  // namespace

float AlongEdge(glm::vec2 p, glm::vec2 half) {
  const float w = 2.0f * half.x, h = 2.0f * half.y;
  p = glm::clamp(p, -half, half);
  const float bottom = p.y + half.y, right = half.x - p.x;
  const float top = half.y - p.y, left = p.x + half.x;
  const float nearest = std::min(std::min(bottom, right), std::min(top, left));
  if (nearest == bottom) return p.x + half.x;
  if (nearest == right) return w + p.y + half.y;
  if (nearest == top) return w + h + half.x - p.x;
  return 2.0f * w + h + half.y - p.y;
}

glm::vec2 EdgePoint(float along, glm::vec2 half) {
  const float w = 2.0f * half.x, h = 2.0f * half.y, around = 2.0f * (w + h);
  float s = std::fmod(along, around);
  if (s < 0.0f) s += around;
  if (s < w) return {s - half.x, -half.y};
  if (s < w + h) return {half.x, s - w - half.y};
  if (s < 2.0f * w + h) return {half.x - (s - w - h), half.y};
  return {-half.x, half.y - (s - 2.0f * w - h)};
}

std::vector<glm::vec2> SpreadAlongEdge(const std::vector<EdgeArrow>& arrows, const EdgeRoom& room) {
  const float around = 4.0f * (room.Half.x + room.Half.y);
  std::vector<LabelBox> taken;
  for (const LabelBox& box : room.KeepOut) taken.push_back(box.Grown(room.Gap));
  std::vector<glm::vec2> placed;
  for (const EdgeArrow& arrow : arrows) {
    const float from = AlongEdge(arrow.Tip, room.Half);
    glm::vec2 best = arrow.Tip;
    float least = std::numeric_limits<float>::max();
    // Outwards from the wanted spot, both ways at once, until a clear place turns up.
    for (float d = 0.0f; d <= around * 0.5f && least > 0.0f; d += kStep) {
      for (const float along : {from + d, from - d}) {
        // The wanted spot itself, exactly, before the edge's own points.
        const glm::vec2 tip = d == 0.0f ? arrow.Tip : EdgePoint(along, room.Half);
        const float covered = Covering(MovedBy(arrow.Covers, tip - arrow.Tip), room, taken);
        if (covered < least) least = covered, best = tip;
        if (least <= 0.0f) break;
      }
    }
    for (const LabelBox& box : MovedBy(arrow.Covers, best - arrow.Tip))
      taken.push_back(box.Grown(room.Gap));
    placed.push_back(best);
  }
  return placed;
}

}  // namespace Voidrift::UI
