/*
 * Binds four framework component types to the text names under which the registry knows them. Each
 * name is fixed here by hand rather than derived from the type.
 */
#include "framework/FrameworkComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "framework/CameraManager.h"
#include "framework/DataManager.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"

namespace GameClient {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameClient>("GameClient.GameClient");
  registry.Register<CameraManager>("GameClient.CameraManager");
  registry.Register<EventManager>("GameClient.EventManager");
  registry.Register<DataManager>("GameClient.DataManager");
}

}  // namespace GameClient
