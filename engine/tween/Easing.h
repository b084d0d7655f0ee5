#pragma once

#include <string_view>

namespace engine {

// Easing curves map a tween's time fraction to its progress fraction.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
};

// t is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// Names are camelCase ("linear", "inOutSine", "outQuart"); throws std::invalid_argument naming
// the unknown name.
Ease ParseEase(std::string_view name);

}  // namespace engine
