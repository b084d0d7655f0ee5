#pragma once
// Raw deflate (RFC 1951) of our own, the same code in both builds, so a link made on one decodes
// alike on the other and nothing is downloaded to build it. Compression writes one block of the
// fixed codes after a search for repeats; decompression reads every kind of block any deflater
// writes, and stops at a bound on what it gives out, so hostile input costs no more than that.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Deflate(std::string_view bytes);

struct InflateResult {
  std::optional<std::string> Bytes;  // nothing when the input is not whole, sound deflate
  bool TooLarge = false;             // it would give out more than the bound
};

// Decodes raw deflate into at most `maxBytes`; input after the final block is an error too, and
// so are bits after it in its last byte that are not zero.
InflateResult Inflate(std::string_view compressed, std::size_t maxBytes);

}  // namespace engine
