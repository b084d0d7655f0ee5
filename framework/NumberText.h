#pragma once
// Numbers as the data files write them: decimal digits with an optional sign and decimal point,
// optionally surrounded by white space. Nothing else (no exponent, no separators, no "inf").

#include <optional>
#include <string_view>

namespace GameClient {

std::optional<int> ParseDecimalInt(std::string_view text);
std::optional<float> ParseDecimalFloat(std::string_view text);

}  // namespace GameClient
