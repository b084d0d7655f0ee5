#pragma once
// What every screen does for its state: come up, run one frame, go down.

#include "framework/ILifecycle.h"

namespace Voidrift::UI {

class IUi : public GameClient::ILifecycle {};

}  // namespace Voidrift::UI
