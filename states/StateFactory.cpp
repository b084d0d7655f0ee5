/*
 * Turns a SceneName into a running game's state by adding the matching component to the given
 * object and returning it as the common base. It does not call OnEnter itself.
 */
#include "states/StateFactory.h"

#include "engine/core/GameObject.h"
#include "states/AffirmationResult.h"
#include "states/Credit.h"
#include "states/DenialResult.h"
#include "states/Display.h"
#include "states/Ingame.h"
#include "states/Intro.h"

namespace GameState {

AbstractGameState* AttachState(GameClient::SceneName name, engine::GameObject& object) {
  using GameClient::SceneName;
  // There is no default label, so a compiler can warn when a new SceneName has no case. Values
  // outside the enumerators drop through to the nullptr below.
  switch (name) {
    case SceneName::Intro:
      return &object.AddComponent<Intro>();
    case SceneName::Display:
      return &object.AddComponent<Display>();
    case SceneName::Ingame:
      return &object.AddComponent<Ingame>();
    case SceneName::AffirmationResult:
      return &object.AddComponent<AffirmationResult>();
    case SceneName::DenialResult:
      return &object.AddComponent<DenialResult>();
    case SceneName::Credit:
      return &object.AddComponent<Credit>();
    case SceneName::None:
      break;
  }
  return nullptr;
}

}  // namespace GameState
