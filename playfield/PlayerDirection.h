#pragma once
// Steering directions and the two touch bits they come from.

namespace Player {

enum class PlayerDirection { None = 0, Front = 1, Left = 2, Right = 3 };

enum class TouchInput { None = 0, Left = 1, Right = 2 };

}  // namespace Player
