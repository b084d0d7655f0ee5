#pragma once
// Frame time and the platform settings the game asks for.

#include <cstdint>

namespace engine {

struct FrameTime {
  // The game plays in steps of this many seconds whatever the frame rate, so a slow display plays
  // the same game as a quick one.
  static constexpr float kStep = 1.0f / 60.0f;
  // A stall must not drain the game at once: no frame counts for more than this...
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  // ...which is this many steps at most.
  static constexpr int kMaxSteps = 20;
  static constexpr int kNeverSleep = -1;

  std::uint64_t Frame = 0;  // 1 in the first frame: frames are what the platform draws
  std::uint64_t Step = 0;   // 1 in the first step: steps are what the game plays
  int StepsThisFrame = 0;   // 0 in a frame shorter than a step, or in the background
  int FrameSteps = 0;       // the steps this frame's time holds, played unless in the background
  float Delta = 0.0f;       // seconds of this step
  double Time = 0.0;        // seconds of game time, this step included
  int TargetFrameRate = 60;
  int SleepTimeout = 0;  // kNeverSleep keeps the screen awake

  // Game time played in this frame.
  float FrameSeconds() const { return Delta * static_cast<float>(StepsThisFrame); }
};

}  // namespace engine
