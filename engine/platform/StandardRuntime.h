#pragma once
// Puts the runtime's subsystems in place in the order their phases need: input first, the render
// surface before anything that draws on it.

namespace engine {

class Runtime;

void InstallStandardSubsystems(Runtime& runtime);

}  // namespace engine
