#pragma once
// Which state component a SceneName stands for.

#include "framework/SceneName.h"

namespace engine {
class GameObject;
}

namespace GameState {

class AbstractGameState;

// Attaches the state of `name` to `object`; nullptr (and nothing attached) for None or a value
// outside the states.
AbstractGameState* AttachState(GameClient::SceneName name, engine::GameObject& object);

}  // namespace GameState
