#pragma once
// Registers every game component type with the runtime's registry, so templates can name them.

namespace engine {
class ComponentRegistry;
}

namespace GameClient {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace GameClient
