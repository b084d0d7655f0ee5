#include "screens/LabelPlacement.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include <glm/common.hpp>

namespace Voidrift::UI {

namespace {

using Span = std::pair<float, float>;

// The open range of slides t for which [min, max] + t * step overlaps [low, high] on one axis;
// everything or nothing when the box does not move along it.
std::optional<Span> OverlapOnAxis(float min, float max, float step, float low, float high) {
  constexpr float kAll = std::numeric_limits<float>::infinity();
  if (step == 0.0f) {
    if (min < high && max > low) return Span{-kAll, kAll};
    return std::nullopt;
  }
  float enter = (low - max) / step;
  float leave = (high - min) / step;
  if (enter > leave) std::swap(enter, leave);
  return Span{enter, leave};
}

// Slides up to the furthest are tried at this spacing, in canvas units.
constexpr float kTryEvery = 1.0f;

}  // namespace

bool LabelBox::Overlaps(const LabelBox& other) const {
  return Min.x < other.Max.x && Max.x > other.Min.x && Min.y < other.Max.y && Max.y > other.Min.y;
}

float CoveredArea(const LabelBox& box, const std::vector<LabelBox>& obstacles) {
  float covered = 0.0f;
  for (const LabelBox& obstacle : obstacles) {
    const glm::vec2 size = glm::min(box.Max, obstacle.Max) - glm::max(box.Min, obstacle.Min);
    if (size.x > 0.0f && size.y > 0.0f) covered += size.x * size.y;
  }
  return covered;
}

float SlideClear(const LabelBox& box, glm::vec2 direction, const std::vector<LabelBox>& obstacles) {
  std::vector<Span> blocked;
  for (const LabelBox& obstacle : obstacles) {
    const std::optional<Span> x =
        OverlapOnAxis(box.Min.x, box.Max.x, direction.x, obstacle.Min.x, obstacle.Max.x);
    const std::optional<Span> y =
        OverlapOnAxis(box.Min.y, box.Max.y, direction.y, obstacle.Min.y, obstacle.Max.y);
    if (!x || !y) continue;
    const Span both{std::max(x->first, y->first), std::min(x->second, y->second)};
    if (both.first < both.second && both.second > 0.0f) blocked.push_back(both);
  }
  // Sorted by where each blocked stretch begins, one sweep finds the first clear slide.
  std::sort(blocked.begin(), blocked.end());
  float slide = 0.0f;
  for (const Span& span : blocked) {
    if (span.first >= slide) break;
    slide = std::max(slide, span.second);
  }
  return slide;
}

float SlideWithin(const LabelBox& box, glm::vec2 direction, const std::vector<LabelBox>& obstacles,
                  float furthest) {
  const float clear = SlideClear(box, direction, obstacles);
  if (clear <= furthest) return clear;
  float best = 0.0f;
  float least = std::numeric_limits<float>::max();
  for (float slide = 0.0f; slide <= furthest; slide += kTryEvery) {
    const float covered = CoveredArea(box.Moved(direction * slide), obstacles);
    if (covered < least) least = covered, best = slide;
  }
  return best;
}

}  // namespace Voidrift::UI
