/*
 * Fills the registry with the component types of the whole game. The four framework types and the
 * six states are registered directly, while player, crew, screen and cutscene types come from
 * their own modules' functions, which all receive the same registry.
 */
#include "framework/GameComponents.h"

#include "cutscenes/CutsceneComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/CameraManager.h"
#include "framework/DataManager.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "playfield/CrewComponents.h"
#include "playfield/PlayerComponents.h"
#include "screens/ScreenComponents.h"
#include "states/AffirmationResult.h"
#include "states/Credit.h"
#include "states/DenialResult.h"
#include "states/Display.h"
#include "states/Ingame.h"
#include "states/Intro.h"

namespace GameClient {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // RegisterFrameworkComponents lists the same four types under the same names, so a rename must
  // be made in both places to keep them equal.
  registry.Register<GameClient>("GameClient.GameClient");
  registry.Register<CameraManager>("GameClient.CameraManager");
  registry.Register<EventManager>("GameClient.EventManager");
  registry.Register<DataManager>("GameClient.DataManager");
  Player::RegisterPlayerComponents(registry);
  RegisterCrewComponents(registry);
  Voidrift::UI::RegisterScreenComponents(registry);
  RegisterCutsceneComponents(registry);
  // States are attached by the transit, not by templates; named here for scene dumps.
  registry.Register<GameState::Intro>("GameState.Intro");
  registry.Register<GameState::Display>("GameState.Display");
  registry.Register<GameState::Ingame>("GameState.Ingame");
  registry.Register<GameState::AffirmationResult>("GameState.AffirmationResult");
  registry.Register<GameState::DenialResult>("GameState.DenialResult");
  registry.Register<GameState::Credit>("GameState.Credit");
}

}  // namespace GameClient
