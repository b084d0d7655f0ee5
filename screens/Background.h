#pragma once
// A marker on screen templates for their backdrop; it does nothing.

#include "engine/core/Component.h"

namespace Voidrift::UI {

class Background : public engine::Component {};

}  // namespace Voidrift::UI
