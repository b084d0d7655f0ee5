#pragma once
// Where a crew member is in its rescue.

#include <cstdint>

namespace Player {

enum class EUnitState : std::int32_t {
  // Its dispersal has not ended yet.
  None = 0,
  // Waiting to be reached by the astronaut.
  Approch = 1,
  // In tow behind the astronaut.
  Return = 2,
  // Delivered at the command module.
  Arrive = 3,
};

}  // namespace Player
