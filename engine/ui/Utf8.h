// Decoding UTF-8 into code points; malformed bytes become U+FFFD one byte at a time.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

struct Utf8CodePoint {
  char32_t Value;
  std::size_t Offset;  // first byte in the string
  std::size_t Length;  // bytes
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text);

// Number of characters (code points) in the text, counting each malformed byte as one.
std::size_t Utf8Length(std::string_view text);

}  // namespace engine
