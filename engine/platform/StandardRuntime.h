#pragma once
// Puts the runtime's subsystems in place in the order their phases need: input first, the render
// surface before anything that draws on it.

namespace engine {

class Runtime;

void InstallStandardSubsystems(Runtime& runtime);
// Everything a player sees too: the standard subsystems, then 3D drawing, then the interface on
// top of it (which also answers scripted presses).
void InstallFullRuntime(Runtime& runtime);

}  // namespace engine
