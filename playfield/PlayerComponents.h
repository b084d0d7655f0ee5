#pragma once
// Registers the main player, the spawners, the canister and the command module for templates.

namespace engine {
class ComponentRegistry;
}

namespace Player {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace Player
