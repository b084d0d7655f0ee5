#pragma once
// Registers the cutscene components with the runtime's registry, so templates can name them.

namespace engine {
class ComponentRegistry;
}

void RegisterCutsceneComponents(engine::ComponentRegistry& registry);
