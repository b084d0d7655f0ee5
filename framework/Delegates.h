#pragma once
// The callback types that screens report to their states with (they do not go through the bus).

#include <string>

#include "framework/Multicast.h"

namespace GameClient {

using VoidDelegate = Multicast<>;
// A button command string (ButtonEvent).
using ButtonDelegate = Multicast<std::string>;
// Touch bits: 1 the left half of the screen is touched, 2 the right half.
using TouchEvent = Multicast<int>;

}  // namespace GameClient
