#pragma once
// Registers every component type of the game with the runtime's registry, so templates can name
// them: the framework's own and those of the states, screens, play field and cutscenes. Kept
// beside main(), where the game is put together; tests that build runtimes link it too.

namespace engine {
class ComponentRegistry;
}

namespace Voidrift {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace Voidrift
