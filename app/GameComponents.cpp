/*
 * Fills one component registry by passing it to the registration function of each area in turn,
 * then adds the game states itself. Names have to be in the registry before anything asks for
 * them, so main() calls this before it checks templates and loads the first scene.
 */
#include "app/GameComponents.h"

#include "cutscenes/CutsceneComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "playfield/CrewComponents.h"
#include "playfield/PlayerComponents.h"
#include "screens/ScreenComponents.h"
#include "states/AffirmationResult.h"
#include "states/Credit.h"
#include "states/DenialResult.h"
#include "states/Display.h"
#include "states/Ingame.h"
#include "states/Intro.h"

namespace Voidrift {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  GameClient::RegisterFrameworkComponents(registry);
  Player::RegisterPlayerComponents(registry);
  RegisterCrewComponents(registry);
  UI::RegisterScreenComponents(registry);
  RegisterCutsceneComponents(registry);
  // The transit attaches a state by this name ("GameState." and its SceneName), not templates.
  registry.Register<GameState::Intro>("GameState.Intro");
  // The key must match the scene name letter for letter, because the transit builds it at run
  // time.
  registry.Register<GameState::Display>("GameState.Display");
  registry.Register<GameState::Ingame>("GameState.Ingame");
  registry.Register<GameState::AffirmationResult>("GameState.AffirmationResult");
  registry.Register<GameState::DenialResult>("GameState.DenialResult");
  registry.Register<GameState::Credit>("GameState.Credit");
}

}  // namespace Voidrift
