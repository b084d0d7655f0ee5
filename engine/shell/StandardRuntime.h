#pragma once
// Puts the runtime's subsystems in place in the order their phases need: input first, the render
// surface before anything that draws on it.

#include "engine/audio/AudioSystem.h"

namespace engine {

class Runtime;

// Input, sound, physics, tweens, effects, the render surface, 3D drawing, then the interface on
// top of it (which also answers scripted presses). Headless frames nobody looks at are not drawn;
// sound reaches a device only when asked (a window), otherwise it is mixed into nothing.
void InstallStandardSubsystems(Runtime& runtime, AudioOutput sound = AudioOutput::None);
// The same set, under the name the game's tests use.
inline void InstallFullRuntime(Runtime& runtime) {
  InstallStandardSubsystems(runtime);
}

}  // namespace engine
