#pragma once
// The play state. For now it lives the base state's life: enter, exit and tick of the base.

#include "framework/AbstractGameState.h"

namespace GameState {

class Ingame : public AbstractGameState {};

}  // namespace GameState
