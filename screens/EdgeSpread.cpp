#include "screens/EdgeSpread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/common.hpp>

namespace Voidrift::UI {

namespace {

// The edge is tried at this spacing, in the box's units.
constexpr float kStep = 2.0f;
// How far past the box's edge a cover may reach and still count as inside: the rounding of a
// turned arrow's corners, not a visible part.
constexpr float kEdgeSlack = 0.5f;

bool Overlap(const LabelBox& box, glm::vec2 shift, const LabelBox& other) {
  return box.Min.x + shift.x < other.Max.x && box.Max.x + shift.x > other.Min.x &&
         box.Min.y + shift.y < other.Max.y && box.Max.y + shift.y > other.Min.y;
}

bool Within(const LabelBox& box, glm::vec2 shift, const LabelBox& inside) {
  return box.Min.x + shift.x >= inside.Min.x && box.Max.x + shift.x <= inside.Max.x &&
         box.Min.y + shift.y >= inside.Min.y && box.Max.y + shift.y <= inside.Max.y;
}

// How far `covers`, moved by `shift`, must move further to lie inside the box of half size
// `half`: an arrow turned along the edge sits against it, not across it.
glm::vec2 IntoBox(const std::vector<LabelBox>& covers, glm::vec2 shift, glm::vec2 half) {
  glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
  for (const LabelBox& box : covers) {
    min = glm::min(min, box.Min + shift);
    max = glm::max(max, box.Max + shift);
  }
  glm::vec2 push(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (min[axis] < -half[axis])
      push[axis] = -half[axis] - min[axis];
    else if (max[axis] > half[axis])
      push[axis] = half[axis] - max[axis];
  }
  return push;
}

// Whether `covers`, moved by `shift`, lie inside and clear of what is taken: the cheap question
// asked of most places, so it stops at the first thing in the way.
bool Clear(const std::vector<LabelBox>& covers, glm::vec2 shift, const LabelBox& inside,
           const std::vector<LabelBox>& taken) {
  for (const LabelBox& box : covers) {
    if (!Within(box, shift, inside)) return false;
    for (const LabelBox& other : taken)
      if (Overlap(box, shift, other)) return false;
  }
  return true;
}

// How much of `covers`, moved by `shift`, lies outside or on what is taken.
float Covering(const std::vector<LabelBox>& covers, glm::vec2 shift, const LabelBox& inside,
               const std::vector<LabelBox>& taken) {
  float covered = 0.0f;
  for (const LabelBox& cover : covers) {
    const LabelBox box = cover.Moved(shift);
    const glm::vec2 size = box.Max - box.Min;
    covered += size.x * size.y - CoveredArea(box, {inside}) + CoveredArea(box, taken);
  }
  return covered;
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
  const LabelBox inside = LabelBox{-room.Half, room.Half}.Grown(kEdgeSlack);
  std::vector<LabelBox> taken;
  for (const LabelBox& box : room.KeepOut) taken.push_back(box.Grown(room.Gap));
  std::vector<glm::vec2> placed;
  for (const EdgeArrow& arrow : arrows) {
    const float from = AlongEdge(arrow.Tip, room.Half);
    // The places tried, nearest first: the wanted spot itself, then outwards along the edge both
    // ways at once.
    const auto place = [&](int i) {
      const float d = kStep * static_cast<float>((i + 1) / 2);
      const glm::vec2 onEdge =
          i == 0 ? arrow.Tip : EdgePoint(i % 2 ? from + d : from - d, room.Half);
      return onEdge + IntoBox(arrow.Covers, onEdge - arrow.Tip, room.Half);
    };
    const int places = 1 + 2 * static_cast<int>(around * 0.5f / kStep);
    std::optional<glm::vec2> best;
    for (int i = 0; i < places && !best; ++i) {
      const glm::vec2 tip = place(i);
      if (Clear(arrow.Covers, tip - arrow.Tip, inside, taken)) best = tip;
    }
    if (!best) {
      best = arrow.Tip;
      float least = std::numeric_limits<float>::max();
      for (int i = 0; i < places; ++i) {
        const glm::vec2 tip = place(i);
        const float covered = Covering(arrow.Covers, tip - arrow.Tip, inside, taken);
        if (covered < least) least = covered, best = tip;
      }
    }
    for (const LabelBox& box : arrow.Covers)
      taken.push_back(box.Moved(*best - arrow.Tip).Grown(room.Gap));
    placed.push_back(*best);
  }
  return placed;
}

}  // namespace Voidrift::UI
