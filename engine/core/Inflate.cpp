// Decompression after RFC 1951, checking every bound: bits past the input, codes that are over-
// or under-subscribed, lengths and distances out of range or reaching before the start, output
// past the cap. Nothing is assumed of the input.

#include <array>
#include <cstdint>

#include "engine/core/Deflate.h"
#include "engine/core/DeflateTables.h"

namespace engine {

namespace {

using namespace deflate;

constexpr int kMaxBits = 15;
constexpr int kLiteralCodes = 288;
constexpr int kDistanceCodes = 30;

// Malformed and OverCap are thrown from any depth of the decoding and caught in Inflate, which
// turns them into its result.
struct Malformed {};
struct OverCap {};

// Between calls `_buffer` holds the `_count` unread bits of the last byte taken, fewer than 8,
// with zeros above them; AtEnd relies on this.
class BitReader {
 public:
  explicit BitReader(std::string_view in) : _in(in) {}

  int Bits(int count) {
    std::uint32_t value = _buffer;
    while (_count < count) {
      if (_next >= _in.size()) throw Malformed{};
      value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_in[_next++])) << _count;
      _count += 8;
    }
    _buffer = value >> count;
    _count -= count;
    return static_cast<int>(value & ((1u << count) - 1u));
  }
  // The bits held all belong to a byte already taken, so dropping them leaves `_next` at the byte
  // boundary that Byte needs.
  void SkipToByte() {
    _buffer = 0;
    _count = 0;
  }
  std::uint8_t Byte() {
    if (_next >= _in.size()) throw Malformed{};
    return static_cast<std::uint8_t>(_in[_next++]);
  }
  // All input read, and the last byte's bits after the final block are zero, as deflaters write
  // them: each stream has one text, so no altered link reads as the same one.
  bool AtEnd() const { return _next == _in.size() && _buffer == 0; }

 private:
  std::string_view _in;
  std::size_t _next = 0;
  std::uint32_t _buffer = 0;
  int _count = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
  std::array<std::uint16_t, kMaxBits + 1> Count{};
  std::array<std::uint16_t, kLiteralCodes> Symbol{};
  bool Incomplete = false;
};

// Builds the code from its lengths; an over-subscribed set is malformed.
Huffman Build(const std::uint8_t* lengths, int count) {
  Huffman code;
  for (int i = 0; i < count; ++i) ++code.Count[lengths[i]];
  // Free codes at the current length, doubling with each added bit. Lengths 1, 2, 2 leave 1, then
  // 0, a complete set; 1, 1, 1 gives -1.
  int left = 1;
  for (int bits = 1; bits <= kMaxBits; ++bits) {
    left = (left << 1) - code.Count[bits];
    if (left < 0) throw Malformed{};
  }
  code.Incomplete = left > 0;
  std::array<std::uint16_t, kMaxBits + 1> offsets{};
  // A counting sort by length, then by symbol: lengths 2, 1, 2 put the symbols in the order 1, 0,
  // 2. Length 0 means unused and is left out.
  for (int bits = 1; bits < kMaxBits; ++bits) offsets[bits + 1] = offsets[bits] + code.Count[bits];
  for (int i = 0; i < count; ++i) {
    if (lengths[i] != 0) code.Symbol[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
  }
  return code;
}

// Walks the lengths upward: `first` is the first code of the current length and `index` the place
// of its symbol. With lengths 2, 1, 2 the bits 11 miss at one bit, where 0 is the only code; at
// two bits the value 3 is 1 past `first` (2), so Symbol[1 + 1] gives symbol 2.
int Decode(BitReader& in, const Huffman& code) {
  int value = 0, first = 0, index = 0;
  for (int bits = 1; bits <= kMaxBits; ++bits) {
    value |= in.Bits(1);
    const int count = code.Count[bits];
    if (value - count < first) return code.Symbol[index + (value - first)];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  throw Malformed{};  // a code the set does not hold (only an incomplete set has those)
}

class Output {
 public:
  explicit Output(std::size_t cap) : _cap(cap) {}
  void Put(char c) {
    if (_bytes.size() >= _cap) throw OverCap{};
    _bytes.push_back(c);
  }
  void Repeat(int length, int distance) {
    if (static_cast<std::size_t>(distance) > _bytes.size()) throw Malformed{};
    // Copies one byte at a time from the growing output, so a distance below the length repeats
    // what was just written: "a" with length 3 and distance 1 becomes "aaaa".
    for (int i = 0; i < length; ++i) Put(_bytes[_bytes.size() - distance]);
  }
  std::string Take() { return std::move(_bytes); }

 private:
  std::size_t _cap;
  std::string _bytes;
};

void Stored(BitReader& in, Output& out) {
  in.SkipToByte();
  const int length = in.Byte() | (in.Byte() << 8);
  const int complement = in.Byte() | (in.Byte() << 8);
  if ((length ^ 0xFFFF) != complement) throw Malformed{};
  for (int i = 0; i < length; ++i) out.Put(static_cast<char>(in.Byte()));
}

void Codes(BitReader& in, Output& out, const Huffman& literals, const Huffman& distances) {
  for (;;) {
    const int symbol = Decode(in, literals);
    if (symbol < 256) {
      out.Put(static_cast<char>(symbol));
      continue;
    }
    if (symbol == kEndOfBlock) return;
    // The fixed code can yield 286 and 287, which have no length and are rejected below.
    const int lengthCode = symbol - 257;
    if (lengthCode >= static_cast<int>(kLengthBase.size())) throw Malformed{};
    const int length = kLengthBase[lengthCode] + in.Bits(kLengthExtra[lengthCode]);
    const int distanceCode = Decode(in, distances);
    if (distanceCode >= kDistanceCodes) throw Malformed{};
    const int distance = kDistanceBase[distanceCode] + in.Bits(kDistanceExtra[distanceCode]);
    out.Repeat(length, distance);
  }
}

void Fixed(BitReader& in, Output& out) {
  std::array<std::uint8_t, kLiteralCodes> lengths{};
  for (int i = 0; i < kLiteralCodes; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  const Huffman literals = Build(lengths.data(), kLiteralCodes);
  std::array<std::uint8_t, kDistanceCodes> distanceLengths{};
  // Thirty of the 32 five-bit codes are given out; the other two make Decode throw.
  distanceLengths.fill(5);
  Codes(in, out, literals, Build(distanceLengths.data(), kDistanceCodes));
}

void Dynamic(BitReader& in, Output& out) {
  const int literalCount = in.Bits(5) + 257;
  const int distanceCount = in.Bits(5) + 1;
  const int lengthCount = in.Bits(4) + 4;
  if (literalCount > 286 || distanceCount > kDistanceCodes) throw Malformed{};
  static constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> lengthLengths{};
  for (int i = 0; i < lengthCount; ++i)
    lengthLengths[kOrder[i]] = static_cast<std::uint8_t>(in.Bits(3));
  const Huffman lengthCode = Build(lengthLengths.data(), 19);
  if (lengthCode.Incomplete) throw Malformed{};

  // Literal and distance lengths form one run, since a repeat may cross from one set to the other.
  std::array<std::uint8_t, 286 + kDistanceCodes> lengths{};
  for (int i = 0; i < literalCount + distanceCount;) {
    int symbol = Decode(in, lengthCode);
    if (symbol < 16) {
      lengths[i++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    std::uint8_t repeated = 0;
    int times = 0;
    // 16 repeats the previous length 3 to 6 times; 17 and 18 write runs of zeros, 3 to 10 and 11
    // to 138.
    if (symbol == 16) {
      if (i == 0) throw Malformed{};
      repeated = lengths[i - 1];
      times = 3 + in.Bits(2);
    } else if (symbol == 17) {
      times = 3 + in.Bits(3);
    } else {
      times = 11 + in.Bits(7);
    }
    // Checked before the writing, so a run cannot pass the announced counts or the end of
    // `lengths`.
    if (i + times > literalCount + distanceCount) throw Malformed{};
    while (times-- > 0) lengths[i++] = repeated;
  }
  if (lengths[kEndOfBlock] == 0) throw Malformed{};  // a block that could never end
  const Huffman literals = Build(lengths.data(), literalCount);
  // Only a code of one symbol, or none, may be incomplete (RFC 1951 3.2.7).
  if (literals.Incomplete && literalCount != literals.Count[0] + literals.Count[1])
    throw Malformed{};
  const Huffman distances = Build(lengths.data() + literalCount, distanceCount);
  // With no distance codes at all the block can still hold literals; a match in it then fails in
  // Decode.
  if (distances.Incomplete && distanceCount != distances.Count[0] + distances.Count[1])
    throw Malformed{};
  Codes(in, out, literals, distances);
}

}  // namespace

InflateResult Inflate(std::string_view compressed, std::size_t maxBytes) {
  BitReader in(compressed);
  Output out(maxBytes);
  try {
    // The blocks share one Output, so a later block may repeat bytes of an earlier one.
    for (bool last = false; !last;) {
      last = in.Bits(1) == 1;
      switch (in.Bits(2)) {
        case 0:
          Stored(in, out);
          break;
        case 1:
          Fixed(in, out);
          break;
        case 2:
          Dynamic(in, out);
          break;
        default:
          throw Malformed{};
      }
    }
  } catch (const Malformed&) {
    return {};
  } catch (const OverCap&) {
    // Thrown at the first byte over the cap, before the rest of the input is read, so TooLarge
    // does not say that the stream was otherwise sound.
    return {std::nullopt, true};
  }
  if (!in.AtEnd()) return {};
  return {out.Take(), false};
}

}  // namespace engine
