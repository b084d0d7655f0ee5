#pragma once
// A number for a message or a key, as a stream writes one by default: six significant digits and
// no trailing zeros ("0.25", "0.333333", "1e+06").

#include <string>

namespace engine {

std::string ShortNumber(double value);

}  // namespace engine
