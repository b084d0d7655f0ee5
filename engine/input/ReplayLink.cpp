/*
 * Packs a run's seed, data hash and record into one dotted text value and reads it back.
 * MakeReplayLink deflates and encodes the record; ReadReplayLink finds the value in what was
 * pasted, splits it, and tests the cheap fields before it decodes the record. The check is
 * computed over the plain record text, so it can be compared only after inflating. Both directions
 * must use the same Check and field order.
 */
#include "engine/input/ReplayLink.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/core/Base64Url.h"
#include "engine/core/Deflate.h"
#include "engine/core/Fnv1a.h"

namespace engine {

namespace {

constexpr std::string_view kVersion = "1";
constexpr std::string_view kQueryName = "replay=";

// Always 16 digits, padded with zeros, so 255 gives 00000000000000ff; the 17th byte is for the
// terminator.
std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The value of `replay=` in an address or a query, or the text itself when it names none.
std::string_view LinkValue(std::string_view text) {
  for (std::size_t at = text.find(kQueryName); at != std::string_view::npos;
       at = text.find(kQueryName, at + 1)) {
    // The name counts only at the start or after '?' or '&', so "myreplay=" is passed over and the
    // search goes on one character further.
    if (at == 0 || text[at - 1] == '?' || text[at - 1] == '&') {
      std::string_view value = text.substr(at + kQueryName.size());
      return value.substr(0, value.find_first_of("&#"));
    }
  }
  return text;
}

std::vector<std::string_view> Fields(std::string_view value) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t dot = value.find('.', start);
    fields.push_back(value.substr(start, dot - start));
    // At most five fields: the fifth takes the rest with its dots, so "a.b.c.d.e.f" ends in "e.f".
    // An empty value still gives one empty field.
    if (dot == std::string_view::npos || fields.size() == 5) {
      if (dot != std::string_view::npos) fields.back() = value.substr(start);
      return fields;
    }
    start = dot + 1;
  }
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// The check covers the seed and the data hash too: an altered seed is as damaged as a record.
static std::string Check(std::string_view seed, std::string_view dataHash,
                         std::string_view record) {
  // The dots are hashed too, which keeps seed 1 with hash 23 apart from seed 12 with hash 3.
  return Hex(Fnv1a(record, Fnv1a(std::string(seed) + "." + std::string(dataHash) + ".")));
}

std::string MakeReplayLink(std::uint64_t seed, const std::string& dataHash,
                           const std::string& recordText) {
  const std::string seedText = std::to_string(seed);
  return std::string(kVersion) + "." + seedText + "." + dataHash + "." +
         Check(seedText, dataHash, recordText) + "." + EncodeBase64Url(Deflate(recordText));
}

bool LooksLikeReplayLink(std::string_view text) {
  text = Trimmed(text);
  // LinkValue hands back its argument when it finds no name, so a difference means that `replay=`
  // was there.
  if (LinkValue(text) != text) return true;
  // A bare value: a version, then a seed, each digits before a dot.
  const std::vector<std::string_view> fields = Fields(text);
  const auto digits = [](std::string_view field) {
    return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return fields.size() >= 3 && digits(fields[0]) && digits(fields[1]);
}

ReplayLinkResult ReadReplayLink(std::string_view text, const std::string& dataHash) {
  const auto refused = [](std::string why) {
    return ReplayLinkResult{std::nullopt, std::move(why)};
  };
  const std::string_view value = LinkValue(Trimmed(text));
  if (value.size() > kMaxReplayLinkBytes)
    return refused("is longer than " + std::to_string(kMaxReplayLinkBytes >> 10) +
                   " KiB, more than any run needs");
  const std::vector<std::string_view> fields = Fields(value);
  // A numeric version other than ours, as in "2.7", is reported as another version; a "1" with
  // fields left out is no link.
  if (fields.size() != 5 || fields[0] != kVersion)
    return refused(fields.size() >= 2 && fields[0] != kVersion && !fields[0].empty() &&
                           fields[0].find_first_not_of("0123456789") == std::string_view::npos
                       ? "was made with another version of the game"
                       : "is not a replay link");
  std::uint64_t seed = 0;
  const auto [end, error] =
      std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), seed);
  // The number must fill its field: "12x" stops at the x, and a seed beyond 64 bits sets the
  // error.
  if (error != std::errc() || end != fields[1].data() + fields[1].size() || fields[1].empty())
    return refused("is damaged (its seed is not a number)");
  if (fields[2] != dataHash) return refused("was made with another version of the game");
  const std::optional<std::string> compressed = DecodeBase64Url(fields[4]);
  if (!compressed) return refused("is damaged (cut short or altered)");
  InflateResult inflated = Inflate(*compressed, kMaxReplayRecordBytes);
  if (inflated.TooLarge)
    return refused("holds a record larger than " + std::to_string(kMaxReplayRecordBytes >> 20) +
                   " MiB, more than any run needs");
  // Bytes is tested first because Check reads through it.
  if (!inflated.Bytes || Check(fields[1], fields[2], *inflated.Bytes) != fields[3])
    return refused("is damaged (cut short or altered)");
  return {DecodedReplay{seed, std::move(*inflated.Bytes)}, {}};
}

}  // namespace engine
