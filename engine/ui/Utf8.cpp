/*
 * Decodes text with a single routine, DecodeAt, which both public functions step through by the
 * length it returns. That length is at least 1, so the loops end, and Utf8Length agrees with the
 * size of DecodeUtf8's list.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes the code point starting at `offset`; a malformed or truncated sequence yields the
// replacement character over one byte so decoding always advances.
Utf8CodePoint DecodeAt(std::string_view text, std::size_t offset) {
  // The offset must lie inside the text. The cast matters because a signed char would make bytes
  // from 0x80 up negative.
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {lead, offset, 1};

  std::size_t length = 0;
  char32_t value = 0;
  // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {kReplacementCharacter, offset, 1};
  }
  // Checked before the loop, which reads that many bytes unconditionally.
  if (offset + length > text.size()) return {kReplacementCharacter, offset, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(byte)) return {kReplacementCharacter, offset, 1};
    // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  const bool overlong = value < minimum;
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) return {kReplacementCharacter, offset, 1};
  return {value, offset, length};
}

}  // namespace

std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text) {
  std::vector<Utf8CodePoint> codePoints;
  // A code point takes at least one byte, so this room is enough without growing.
  codePoints.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const Utf8CodePoint codePoint = DecodeAt(text, offset);
    codePoints.push_back(codePoint);
    offset += codePoint.Length;
  }
  return codePoints;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) {
    offset += DecodeAt(text, offset).Length;
  }
  return count;
}

}  // namespace engine
