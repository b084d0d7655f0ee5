#pragma once
// Registers the screens and the backdrop marker with the runtime's registry, so templates can
// name them.

namespace engine {
class ComponentRegistry;
}

namespace Voidrift::UI {

void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Voidrift::UI
