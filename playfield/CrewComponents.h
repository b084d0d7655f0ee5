#pragma once
// Registers the crew members and their dispersal with the runtime's registry, so templates can
// name them.

namespace engine {
class ComponentRegistry;
}

void RegisterCrewComponents(engine::ComponentRegistry& registry);
