#pragma once
// Registers the framework's own components (client, camera rig, event bus, data files); the
// game's list, which names these and its own, is kept where the game is assembled.

namespace engine {
class ComponentRegistry;
}

namespace GameClient {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace GameClient
