#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Random::Range(float min, float max) {
  if (!(min < max)) return min;
  // 24 random bits over [0, 2^24] inclusive give every float step between the ends, both included.
  constexpr std::uint64_t kSteps = 1u << 24;
  const std::uint64_t draw = _engine() % (kSteps + 1);
  const float t = static_cast<float>(draw) / static_cast<float>(kSteps);
  return std::clamp(min + (max - min) * t, min, max);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(_engine() % span));
}

}  // namespace engine
