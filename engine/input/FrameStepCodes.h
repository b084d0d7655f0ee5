#pragma once
// How a record writes a frame's steps: one character a frame, 0-9 then a-k for 10-20, so a run of
// frames of one step compresses to almost nothing.

#include <optional>

#include "engine/core/Time.h"

namespace engine {

inline char StepsCode(int steps) {
  return static_cast<char>(steps < 10 ? '0' + steps : 'a' + (steps - 10));
}

inline std::optional<int> StepsOfCode(char code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'a' && code - 'a' + 10 <= FrameTime::kMaxSteps) return code - 'a' + 10;
  return std::nullopt;
}

}  // namespace engine
