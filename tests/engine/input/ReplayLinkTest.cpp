// A replay link carries a run whole or not at all: it reads back as made; one of other data, cut
// short, altered or oversized is refused with a plain reason.

#include "engine/input/ReplayLink.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/core/Base64Url.h"
#include "engine/core/Deflate.h"
#include "tests/CaseName.h"

namespace engine {
namespace {

// The data hash passed to ReadReplayLink as the reader's own. A link made with a different one is
// refused.
constexpr const char* kData = "0123456789abcdef";

// Builds the same text on every call, so a test can call it again to compare. The loop writes a
// touch pair at frames 2, 9, 16 and so on up to 114, each released 3 frames later, which makes 17
// pairs.
std::string Record() {
  std::string text = "seed 3\ndata 0123456789abcdef\n1 steps " + std::string(120, '1') + "\n";
  for (int frame = 2; frame < 120; frame += 7)
    text += std::to_string(frame) + " touch-down 1 320.5 " + std::to_string(frame) + "\n" +
            std::to_string(frame + 3) + " touch-up 1\n";
  return text;
}

TEST(ReplayLink, RoundTrips) {
  const std::string link = MakeReplayLink(3, kData, Record());
  // The same link is given bare, as a query, inside a whole address with parameters on both sides,
  // and with white space around it. The reader has to find where it starts and ends in each.
  for (const std::string& given :
       {link, "?replay=" + link, "https://example.org/play/?seed=9&replay=" + link + "&trace",
        "  " + link + "\n"}) {
    const ReplayLinkResult read = ReadReplayLink(given, kData);
    ASSERT_TRUE(read.Replay) << given << ": " << read.Error;
    EXPECT_EQ(read.Replay->Seed, 3u);
    EXPECT_EQ(read.Replay->RecordText, Record());
    EXPECT_TRUE(LooksLikeReplayLink(given));
  }
}

TEST(ReplayLink, OnlyAddressSafeCharacters) {
  // The largest 64-bit seed gives the longest seed field. The allowed set is the base64url
  // alphabet and the dot that separates the fields.
  const std::string link = MakeReplayLink(18446744073709551615ull, kData, Record());
  EXPECT_EQ(link.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"
                                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ-_."),
            std::string::npos);
}

TEST(ReplayLink, OneOfAnotherDataHashIsRefusedAsAnotherVersion) {
  const ReplayLinkResult read =
      ReadReplayLink(MakeReplayLink(3, "fedcba9876543210", Record()), kData);
  EXPECT_FALSE(read.Replay);
  EXPECT_EQ(read.Error, "was made with another version of the game");
}

// Changes one character and keeps the length. An 'A' becomes 'B' and anything else becomes 'A', so
// the result differs from the link at every position and stays within the link's alphabet.
std::string Altered(std::string link, std::size_t at) {
  link[at] = link[at] == 'A' ? 'B' : 'A';
  return link;
}

// A link made as a link is, of a record larger than any run.
std::string Oversized() {
  return MakeReplayLink(3, kData, std::string(kMaxReplayRecordBytes + 1, '1'));
}

// A link that must be refused, with the start of the reason expected for it.
struct BrokenLink {
  std::string Name;
  std::string Link;
  std::string Says;
};

// The offsets follow the link's layout: version, seed, data hash, check and payload, with dots
// between. With version 1 and seed 3 the link starts "1.3", so substr(3) is all that comes after
// the seed. A change of the version or the seed's one digit must keep to that width.
std::vector<BrokenLink> BrokenLinks() {
  const std::string link = MakeReplayLink(3, kData, Record());
  // The payload starts after the last dot. Counting back from it, payload - 1 is the dot and
  // payload - 3 is the last but one character of the check.
  const std::size_t payload = link.rfind('.') + 1;
  return {
      {"cut short", link.substr(0, link.size() - 10), "is damaged (cut short or altered)"},
      {"cut in the middle of a character", link.substr(0, payload + 5),
       "is damaged (cut short or altered)"},
      {"a character of the record altered", Altered(link, payload + 20),
       "is damaged (cut short or altered)"},
      {"the check altered", Altered(link, payload - 3), "is damaged (cut short or altered)"},
      {"the seed altered", "1.4" + link.substr(3), "is damaged (cut short or altered)"},
      {"a seed that is no number", "1.x" + link.substr(3), "is damaged (its seed is not a number)"},
      {"a character outside the alphabet",
       link.substr(0, payload) + "%2B" + link.substr(payload + 3),
       "is damaged (cut short or altered)"},
      {"a later link version", "2" + link.substr(1), "was made with another version of the game"},
      {"fields missing", "1.3." + std::string(kData), "is not a replay link"},
      {"not a link at all", "hello", "is not a replay link"},
      {"empty", "?replay=", "is not a replay link"},
      {"longer than any run", link + std::string(kMaxReplayLinkBytes, 'A'),
       "is longer than 64 KiB"},
      {"a record larger than any run", Oversized(), "holds a record larger than 2 MiB"},
  };
}

class BrokenLinkTest : public ::testing::TestWithParam<BrokenLink> {};

TEST_P(BrokenLinkTest, IsRefusedSayingWhy) {
  const ReplayLinkResult read = ReadReplayLink(GetParam().Link, kData);
  EXPECT_FALSE(read.Replay);
  // Only the start of the message is compared, so an error may go on with details after the
  // reason.
  EXPECT_EQ(read.Error.rfind(GetParam().Says, 0), 0u) << read.Error;
}

// GoogleTest allows only letters, digits and underscores in the name of a case, so the names with
// spaces go through CaseName.
INSTANTIATE_TEST_SUITE_P(Links, BrokenLinkTest, ::testing::ValuesIn(BrokenLinks()),
                         [](const auto& info) { return VoidriftTest::CaseName(info.param.Name); });

// The loop runs to the very last character. In base64url that one can hold spare bits that decode
// to nothing, and a change there has to be refused as well.
TEST(ReplayLink, EveryByteAlteredIsCaught) {
  const std::string link = MakeReplayLink(3, kData, Record());
  const std::size_t payload = link.rfind('.') + 1;
  for (std::size_t at = payload; at < link.size(); ++at)
    EXPECT_FALSE(ReadReplayLink(Altered(link, at), kData).Replay) << "character " << at;
}

TEST(ReplayLink, FileNamesAreNotTakenForLinks) {
  // These come close to a link's shape: "1.txt" starts like version 1 and "records/1.2.txt" has
  // several dots.
  for (const char* name : {"1.txt", "run.record", "records/1.2.txt", "best"})
    EXPECT_FALSE(LooksLikeReplayLink(name)) << name;
}

}  // namespace
}  // namespace engine
