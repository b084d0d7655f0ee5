/*
 * Copies text byte by byte, writing control characters as visible escapes: byte 0x1B becomes the
 * four characters \x1b.
 */
#include "engine/shell/PrintableText.h"

#include <cstdio>

namespace engine {

std::string PrintableText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  char escape[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Zero stands in past the end, so a final lone C2 is copied unchanged.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      std::snprintf(escape, sizeof escape, "\\u%04x", next);
      shown += escape;
      ++i;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

}  // namespace engine
