/*
 * Formats through a stack buffer roomy enough for a sign, six digits and exponent.
 */
#include "engine/core/ShortNumber.h"

#include <cstdio>

namespace engine {

std::string ShortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace engine
