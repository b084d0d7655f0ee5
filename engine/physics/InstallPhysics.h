#pragma once
// Gives a runtime its 2D physics: the world subsystem and the physics component types.

namespace engine {

class Runtime;

void InstallPhysics(Runtime& runtime);

}  // namespace engine
