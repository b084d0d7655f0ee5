/*
 * Evaluates easing curves and finds them by name. Evaluate clamps the time fraction first, so the
 * curve helpers can take t as lying in [0, 1], then picks a formula by Ease value. The quadratic,
 * cubic and quartic families each have one in-curve, from which Out and InOut derive the other
 * two. ParseEase searches a fixed table that has to stay in step with the enum.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// The in-out curves run the in-curve over the first half and its mirror over the second.
float InOut(float (*in)(float), float t) {
  // Both halves meet at 0.5. With InQuad, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives
  // 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f;
}

float InSine(float t) {
  return 1.f - std::cos(t * glm::half_pi<float>());
}
float InQuad(float t) {
  return t * t;
}
float InCubic(float t) {
  return t * t * t;
}
float InQuart(float t) {
  return t * t * t * t;
}
float Out(float (*in)(float), float t) {
  // Runs the in-curve backwards and flips it: with InQuad, t = 0.25 gives 1 - 0.75 * 0.75 =
  // 0.4375.
  return 1.f - in(1.f - t);
}

// The size is written out, so a new row needs a new count. A count above the number of rows would
// leave entries with an empty name that map to Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 13> kNames{{
    {"linear", Ease::Linear},
    {"inSine", Ease::InSine},
    {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},
    {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},
    {"inCubic", Ease::InCubic},
    {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic},
    {"inQuart", Ease::InQuart},
    {"outQuart", Ease::OutQuart},
    {"inOutQuart", Ease::InOutQuart},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return std::sin(t * glm::half_pi<float>());
    case Ease::InOutSine:
      // The closed form of InOut applied to InSine: both halves reduce to (1 - cos(pi * t)) / 2.
      return -(std::cos(glm::pi<float>() * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(InQuad, t);
    case Ease::InOutQuad:
      return InOut(InQuad, t);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(InCubic, t);
    case Ease::InOutCubic:
      return InOut(InCubic, t);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(InQuart, t);
    case Ease::InOutQuart:
      return InOut(InQuart, t);
  }
  // Reached only by a value outside the enumerators, which then acts as linear.
  return t;
}

Ease ParseEase(std::string_view name) {
  const auto found = std::find_if(kNames.begin(), kNames.end(),
                                  [name](const auto& entry) { return entry.first == name; });
  if (found == kNames.end()) {
    throw std::invalid_argument("unknown ease '" + std::string(name) + "'");
  }
  return found->second;
}

}  // namespace engine
