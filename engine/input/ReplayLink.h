#pragma once
// A run to share: the seed, the hash of the data it was played on and its record, compressed, as
// the value of an address's `replay=`:  1.SEED.DATAHASH.CHECK.RECORD  where RECORD is base64url
// of the raw deflate of the record's text and CHECK the FNV-1a of all three, so a link cut short or
// altered is refused instead of playing a different game.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Links longer than this are refused before anything is decoded.
inline constexpr std::size_t kMaxReplayLinkBytes = 64u << 10;
// A record inflates to at most this many bytes.
inline constexpr std::size_t kMaxReplayRecordBytes = 2u << 20;

// The value for `replay=` of a record's text (InputRecord::Text).
std::string MakeReplayLink(std::uint64_t seed, const std::string& dataHash,
                           const std::string& recordText);

struct DecodedReplay {
  std::uint64_t Seed = 0;
  std::string RecordText;  // the record's text, as the link's check says it was made
};

struct ReplayLinkResult {
  std::optional<DecodedReplay> Replay;
  std::string Error;  // when there is no replay, why: "is damaged (cut short or altered)"...
};

// Whether `text` is a link at all: an address with `replay=`, `?replay=...`, or the bare value.
bool LooksLikeReplayLink(std::string_view text);

// Reads a link made for a build of data `dataHash`; one of another data hash is refused as
// "made with another version" without being decoded.
ReplayLinkResult ReadReplayLink(std::string_view text, const std::string& dataHash);

}  // namespace engine
