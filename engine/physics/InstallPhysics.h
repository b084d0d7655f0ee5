#pragma once
// Gives a runtime its 2D physics: the world subsystem and the physics component types.

namespace engine {

class Runtime;

// Does nothing when the runtime has its physics already.
void InstallPhysics(Runtime& runtime);

}  // namespace engine
