#pragma once
// The bad result's screen: the game's figures, the title button that cuts the ending short, and
// a retry.

#include "screens/ResultScreen.h"

namespace Voidrift::UI {

class DenialResult : public ResultScreen {};

}  // namespace Voidrift::UI
