/*
 * Converts bytes to unpadded base64url text and back through a 32-bit buffer, 8 bits per byte and
 * 6 per character. Only the lowest `bits` bits are pending; the masks ignore older ones.
 */
#include "engine/core/Base64Url.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64Url(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : bytes) {
    buffer = (buffer << 8) | static_cast<std::uint8_t>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text.push_back(kAlphabet[(buffer >> bits) & 63u]);
    }
  }
  // The 2 or 4 bits left over are filled with zeros on the right: "M" becomes "TQ".
  if (bits > 0) text.push_back(kAlphabet[(buffer << (6 - bits)) & 63u]);
  return text;
}

std::optional<std::string> DecodeBase64Url(std::string_view text) {
  // A lone last character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int value = ValueOf(c);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> bits) & 0xFFu));
    }
  }
  // "TR" is refused: its last four bits are 0001.
  if ((buffer & ((1u << bits) - 1u)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace engine
