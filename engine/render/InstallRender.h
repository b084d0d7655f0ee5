#pragma once

namespace engine {

class Runtime;

// Registers the drawing components ("MeshRenderer", "Starfield") and adds the render system.
// Call after InstallStandardSubsystems: the system draws on the render surface, after its clear.
void InstallRender(Runtime& runtime);

}  // namespace engine
