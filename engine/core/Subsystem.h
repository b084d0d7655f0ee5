#pragma once
// A part of the runtime that runs in one or more phases of the frame (physics, tweens, UI,
// rendering, ...). Subsystems are owned by the runtime and found by type.

namespace engine {

// Input and Render run once a frame; the others once a step, a frame playing as many steps as
// its time holds (none for a frame shorter than a step).
enum class FramePhase {
  Input,           // 1: platform events become this frame's input
  StepStart,       // a step begins: what was started in the last step becomes due
  FirstRun,        // 2: first-run hooks
  Physics,         // 3: fixed steps and their trigger callbacks
  FrameCallbacks,  // 4: per-frame callbacks of components
  AfterCallbacks,  // 4b: button presses of this frame are delivered
  Routines,        // 5: routines and delayed calls
  Tweens,          // 6
  Render,          // 7
  Destruction,     // 8: what was destroyed at the end of the frame or after a delay
};

class Runtime;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void RunPhase(FramePhase phase, Runtime& runtime) = 0;
};

}  // namespace engine
