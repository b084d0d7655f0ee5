#pragma once
// What every game state does: build itself, run one frame, tear itself down.

#include "framework/ILifecycle.h"

namespace GameState {

class IGameState : public GameClient::ILifecycle {};

}  // namespace GameState
