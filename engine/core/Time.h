#pragma once
// Frame time and the platform settings the game asks for.

#include <cstdint>

namespace engine {

struct FrameTime {
  // A stall must not drain the game at once: no frame counts for more than this.
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  static constexpr int kNeverSleep = -1;

  std::uint64_t Frame = 0;  // 1 in the first frame
  float Delta = 0.0f;       // seconds of this frame
  double Time = 0.0;        // seconds of game time, this frame included
  int TargetFrameRate = 60;
  int SleepTimeout = 0;  // kNeverSleep keeps the screen awake
};

}  // namespace engine
