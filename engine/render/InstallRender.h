#pragma once

namespace engine {

class Runtime;

// Registers the drawing components ("MeshRenderer", "Starfield") and adds the render system.
// Call after the render surface is installed: the system draws on it, after its clear.
// A second call does nothing.
void InstallRender(Runtime& runtime);

}  // namespace engine
