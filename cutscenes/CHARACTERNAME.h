#pragma once
// The crew members of the opening, in the order their figures stand.

#include <cstdint>

enum class CHARACTERNAME : std::int32_t {
  VINCENT = 0,
  ANN = 1,
  ALEX = 2,
};
