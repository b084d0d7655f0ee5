/*
 * Packs bytes into a single final deflate block, greedily but with one byte of lookahead. Deflate
 * walks the input once, asks MatchFinder for the longest earlier repeat at a position, and sends
 * either a literal or a length and distance through BitWriter, which gathers the bits into bytes.
 * A position must enter the finder after any search for it and before later ones are searched, so
 * that it cannot match itself.
 */
#include "engine/core/Deflate.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/DeflateTables.h"

namespace engine {

namespace {

using namespace deflate;

// Bits go out from the lowest of each byte; Huffman codes, most significant bit first.
class BitWriter {
 public:
  void Bits(std::uint32_t value, int count) {
    // Fewer than 8 bits wait here between calls, so even 13 extra bits stay within the 32 of the
    // buffer.
    _buffer |= value << _count;
    _count += count;
    while (_count >= 8) {
      _out.push_back(static_cast<char>(_buffer & 0xFF));
      _buffer >>= 8;
      _count -= 8;
    }
  }
  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    // Bits sends the lowest bit first, so the code is mirrored: 110 of length 3 goes in as 011.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  std::string Finish() {
    if (_count > 0) _out.push_back(static_cast<char>(_buffer & 0xFF));
    return std::move(_out);
  }

 private:
  std::string _out;
  std::uint32_t _buffer = 0;
  int _count = 0;
};

// The fixed literal/length code of RFC 1951 3.2.6.
void WriteSymbol(BitWriter& out, int symbol) {
  if (symbol < 144) return out.Code(0x30 + symbol, 8);
  if (symbol < 256) return out.Code(0x190 + symbol - 144, 9);
  if (symbol < 280) return out.Code(symbol - 256, 7);
  out.Code(0xC0 + symbol - 280, 8);
}

void WriteMatch(BitWriter& out, int length, int distance) {
  // Searching from the top gives 258 its own code; length 20 stops at base 19, so symbol 269 goes
  // out with 1 in two extra bits.
  int code = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[code] > length) --code;
  WriteSymbol(out, 257 + code);
  out.Bits(length - kLengthBase[code], kLengthExtra[code]);
  int far = static_cast<int>(kDistanceBase.size()) - 1;
  while (kDistanceBase[far] > distance) --far;
  out.Code(far, 5);
  out.Bits(distance - kDistanceBase[far], kDistanceExtra[far]);
}

// Earlier places that start with the same three bytes, newest first, within the window.
class MatchFinder {
 public:
  explicit MatchFinder(std::string_view bytes)
      : _bytes(bytes), _head(kHashSize, -1), _previous(bytes.size(), -1) {}

  void Insert(int at) {
    if (at + kMinMatch > static_cast<int>(_bytes.size())) return;
    const std::uint32_t hash = Hash(at);
    _previous[at] = _head[hash];
    _head[hash] = at;
  }

  // The longest earlier repeat of what starts at `at` (not yet inserted), or length 0.
  std::pair<int, int> Longest(int at) const {
    const int available = std::min<int>(kMaxMatch, static_cast<int>(_bytes.size()) - at);
    if (available < kMinMatch) return {0, 0};
    int bestLength = 0, bestDistance = 0;
    int chain = kMaxChain;
    // Links lead to ever older places, so the first one beyond the window ends the search;
    // kMaxChain bounds the work on repetitive input.
    for (int from = _head[Hash(at)]; from >= 0 && at - from <= kWindow && chain-- > 0;
         from = _previous[from]) {
      // The repeat may run past `at` into itself: in "aaaa" place 1 matches 3 bytes at distance 1.
      int length = 0;
      while (length < available && _bytes[from + length] == _bytes[at + length]) ++length;
      if (length > bestLength) {
        bestLength = length;
        bestDistance = at - from;
        if (length == available) break;
      }
    }
    // Different bytes can share a hash, so a candidate may match too little to be sent as a
    // repeat.
    return bestLength >= kMinMatch ? std::pair{bestLength, bestDistance} : std::pair{0, 0};
  }

 private:
  static constexpr std::size_t kHashSize = 1u << 15;
  static constexpr int kMaxChain = 512;

  std::uint32_t Hash(int at) const {
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(_bytes[at + i]); };
    return ((byte(0) << 10) ^ (byte(1) << 5) ^ byte(2)) & (kHashSize - 1);
  }

  std::string_view _bytes;
  std::vector<int> _head;
  std::vector<int> _previous;
};

}  // namespace

std::string Deflate(std::string_view bytes) {
  BitWriter out;
  out.Bits(1, 1);  // the final block
  out.Bits(1, 2);  // of the fixed codes
  MatchFinder finder(bytes);
  const int size = static_cast<int>(bytes.size());
  for (int at = 0; at < size;) {
    auto [length, distance] = finder.Longest(at);
    // One byte later may start a longer repeat: then this byte goes out alone.
    if (length > 0 && length < kMaxMatch && at + 1 < size) {
      finder.Insert(at);
      if (finder.Longest(at + 1).first > length) length = 0;
    } else {
      finder.Insert(at);
    }
    if (length == 0) {
      WriteSymbol(out, static_cast<std::uint8_t>(bytes[at]));
      ++at;
      continue;
    }
    WriteMatch(out, length, distance);
    // `at` itself went in above, before the choice.
    for (int i = 1; i < length; ++i) finder.Insert(at + i);
    at += length;
  }
  WriteSymbol(out, kEndOfBlock);
  return out.Finish();
}

}  // namespace engine
