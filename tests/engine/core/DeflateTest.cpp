// Our deflate against Debian's zlib, both ways: what we write, zlib reads back; what zlib writes
// at every level (stored, fixed and dynamic blocks), we read back. Then hostile input: each broken
// stream is refused, and no stream gives out more than the cap.

#include "engine/core/Deflate.h"

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/CaseName.h"

namespace engine {
namespace {

std::string ZlibDeflate(const std::string& bytes, int level) {
  z_stream stream{};
  // Negative window bits select raw deflate, without zlib's header and checksum, over a window of
  // 2^15 bytes.
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the worst-case size, so one call with Z_FINISH must reach the end of the
  // stream.
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::optional<std::string> ZlibInflate(const std::string& compressed, std::size_t size) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  // One byte more than expected, so that output one byte too long comes back whole and differs,
  // instead of being cut to a match.
  std::string out(size + 1, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  // Anything but the stream's end counts as failure, including output that overruns the buffer.
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string Noise(std::size_t size, unsigned seed, int alphabet) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // The alphabet sets how well the bytes compress: 256 uses all byte values, while 4 leaves two
  // bits of information in each byte. The fixed seed repeats the same bytes in every run.
  for (char& c : bytes) c = static_cast<char>(random() % alphabet);
  return bytes;
}

// A record-like text: numbered lines, much repeated.
std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += std::to_string(i * 7) + " touch-down " + std::to_string(i % 3) + " 320 " +
            std::to_string(100 + i % 50) + "\n";
  return text;
}

struct Sample {
  std::string Name;
  std::string Bytes;
};

std::vector<Sample> Samples() {
  // The sizes cross the format's limits: 1000 is past the longest match of 258 bytes, 70000 is
  // more than one stored block's 65535, and the long text outgrows the 32 KiB window.
  return {
      {"empty", ""},
      {"one byte", "x"},
      {"one byte repeated past the longest match", std::string(1000, 'a')},
      {"all byte values", Noise(256 * 8, 1, 256)},
      {"noise that does not compress", Noise(70000, 2, 256)},
      {"a small alphabet", Noise(50000, 3, 4)},
      {"a long record-like text beyond the window", Lines(8000)},
  };
}

class DeflateSample : public ::testing::TestWithParam<Sample> {};

TEST_P(DeflateSample, ZlibReadsWhatWeWrite) {
  const std::string& bytes = GetParam().Bytes;
  const std::string compressed = Deflate(bytes);
  EXPECT_EQ(ZlibInflate(compressed, bytes.size()), bytes);
}

TEST_P(DeflateSample, WeReadWhatZlibWritesAtEveryLevel) {
  const std::string& bytes = GetParam().Bytes;
  for (int level : {0, 1, 6, 9}) {
    const InflateResult back = Inflate(ZlibDeflate(bytes, level), bytes.size());
    EXPECT_EQ(back.Bytes, bytes) << "level " << level;
  }
}

TEST_P(DeflateSample, ACapOfItsSizeHoldsItAndOneByteShortIsTooLarge) {
  const std::string& bytes = GetParam().Bytes;
  EXPECT_EQ(Inflate(Deflate(bytes), bytes.size()).Bytes, bytes);
  // The empty sample has no smaller cap: 0 - 1 would wrap round to the largest size.
  if (bytes.empty()) return;
  const InflateResult back = Inflate(Deflate(bytes), bytes.size() - 1);
  EXPECT_FALSE(back.Bytes);
  // Bytes is missing for a broken stream too; this flag is what tells the cap's refusal from that.
  EXPECT_TRUE(back.TooLarge);
}

INSTANTIATE_TEST_SUITE_P(Samples, DeflateSample, ::testing::ValuesIn(Samples()),
                         [](const auto& info) { return VoidriftTest::CaseName(info.param.Name); });

TEST(Deflate, RepeatsCompress) {
  EXPECT_LT(Deflate(Lines(8000)).size(), Lines(8000).size() / 4);
  // Matches cover at most 258 bytes, so at least 388 are needed; 1000 bytes leave each of them
  // about 20 bits.
  EXPECT_LT(Deflate(std::string(100000, 'a')).size(), 1000u);
}

struct Broken {
  std::string Name;
  std::string Bytes;
};

// `keep` must not exceed the size, or resize would append zero bytes instead of cutting.
std::string Cut(std::string bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Writes bits as deflate reads them: values from their lowest bit, Huffman codes from their
// highest.
class Bits {
 public:
  Bits& Value(unsigned value, int count) {
    for (int i = 0; i < count; ++i) Push((value >> i) & 1u);
    return *this;
  }
  Bits& Code(unsigned code, int length) {
    for (int i = length - 1; i >= 0; --i) Push((code >> i) & 1u);
    return *this;
  }
  std::string Bytes() const { return _bytes; }

 private:
  void Push(unsigned bit) {
    // Starts a new byte after every eight bits and fills it from its lowest bit. Value(1,
    // 1).Value(2, 2) pushes 1, 0, 1 and gives the byte 5; unused high bits stay zero.
    if (_count % 8 == 0) _bytes.push_back('\0');
    _bytes.back() = static_cast<char>(_bytes.back() | (bit << (_count % 8)));
    ++_count;
  }
  std::string _bytes;
  int _count = 0;
};

std::string OverSubscribed() {
  Bits bits;
  // A final block of type 2, with dynamic codes: the least number of literal and distance codes,
  // 257 and 1, and 15 + 4 = 19 code lengths to follow. Only two codes of one bit can exist.
  bits.Value(1, 1).Value(2, 2).Value(0, 5).Value(0, 5).Value(15, 4);
  for (int i = 0; i < 19; ++i) bits.Value(1, 3);  // nineteen codes of one bit
  return bits.Bytes();
}

std::vector<Broken> BrokenStreams() {
  const std::string good = Deflate(Lines(50));
  const std::string stored = ZlibDeflate("hello", 0);
  std::string badComplement = stored;
  // In a stored block, byte 0 is the header, bytes 1 and 2 the length, and bytes 3 and 4 its
  // complement. Flipping one bit of byte 3 breaks the pair and leaves the data alone.
  badComplement[3] = static_cast<char>(badComplement[3] ^ 1);
  return {
      {"nothing at all", ""},
      {"cut short", Cut(good, good.size() / 2)},
      {"the last byte missing", Cut(good, good.size() - 1)},
      {"bytes after the final block", good + "x"},
      {"bits set after the final block",
       good.substr(0, good.size() - 1) + static_cast<char>(good.back() | '\x80')},
      {"block type 3", std::string(1, '\x07')},
      {"a stored block whose length and complement disagree", badComplement},
      // Fixed codes: a match of length 3 at distance 1 before any output, then the block's end.
      {"a distance before the start",
       Bits().Value(1, 1).Value(1, 2).Code(1, 7).Code(0, 5).Code(0, 7).Bytes()},
      {"an over-subscribed code", OverSubscribed()},
      {"a non-final block with nothing after it", std::string("\x00\x00\x00\xff\xff", 5)},
  };
}

class BrokenStream : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenStream, IsRefused) {
  // The cap of 1 MiB is far above what these short streams could give, so the refusal must come
  // from the damage, as the unset TooLarge confirms.
  const InflateResult result = Inflate(GetParam().Bytes, 1 << 20);
  EXPECT_FALSE(result.Bytes);
  EXPECT_FALSE(result.TooLarge);
}

INSTANTIATE_TEST_SUITE_P(Streams, BrokenStream, ::testing::ValuesIn(BrokenStreams()),
                         [](const auto& info) { return VoidriftTest::CaseName(info.param.Name); });

TEST(Inflate, ABombStopsAtTheCap) {
  // 64 MiB of zeros fit in about 64 KiB: the cap stops it long before.
  const std::string bomb = ZlibDeflate(std::string(64u << 20, '\0'), 9);
  const InflateResult result = Inflate(bomb, 1 << 20);
  EXPECT_FALSE(result.Bytes);
  EXPECT_TRUE(result.TooLarge);
}

TEST(Inflate, NoiseNeverCrashesAndNeverExceedsTheCap) {
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    // One generator picks lengths from 1 to 200, and the loop index seeds the contents, so a
    // failing round can be repeated.
    const std::string bytes = Noise(1 + random() % 200, static_cast<unsigned>(i), 256);
    const InflateResult result = Inflate(bytes, 4096);
    // Random bytes may happen to form a valid stream, so success is allowed; only its size is
    // checked.
    if (result.Bytes) {
      EXPECT_LE(result.Bytes->size(), 4096u);
    }
  }
}

}  // namespace
}  // namespace engine
