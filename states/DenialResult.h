#pragma once
// The game-over ending state. For now it lives the base state's life: enter, exit and tick of the
// base.

#include "framework/AbstractGameState.h"

namespace GameState {

class DenialResult : public AbstractGameState {};

}  // namespace GameState
