#include "framework/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace GameClient {

void RegisterGameComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace GameClient
