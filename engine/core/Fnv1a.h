#pragma once
// FNV-1a, 64 bits: a quick fingerprint of bytes (the data a build plays, a record's text), to
// tell one from another, not to guard against someone making two alike on purpose.

#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ull;

constexpr std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aStart) {
  for (char c : bytes) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace engine
