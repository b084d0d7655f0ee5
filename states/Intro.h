#pragma once
// The title state. For now it lives the base state's life: enter, exit and tick of the base.

#include "framework/AbstractGameState.h"

namespace GameState {

class Intro : public AbstractGameState {};

}  // namespace GameState
