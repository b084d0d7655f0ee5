// libFuzzer target: anything as a replay link, as raw deflate and as a record. Each reader must
// refuse what it cannot use and never give out more than its bound. The first byte picks the
// reader; a link gets a sound head with a right check for what follows only when the bytes
// inflate, so the fuzzer reaches the record's parser through the link as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Base64Url.h"
#include "engine/core/Deflate.h"
#include "engine/input/InputScript.h"
#include "engine/input/ReplayLink.h"

namespace {

constexpr const char* kData = "0123456789abcdef";

void ParseRecord(const std::string& text) {
  try {
    engine::InputScript::Parse(text, "fuzz");
  } catch (const engine::InputScriptError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const engine::ReplayLinkResult read = engine::ReadReplayLink(bytes, kData);
      if (read.Replay && read.Replay->RecordText.size() > engine::kMaxReplayRecordBytes) std::abort();
      if (read.Replay) ParseRecord(read.Replay->RecordText);
      break;
    }
    case 1: {
      const engine::InflateResult inflated = engine::Inflate(bytes, 1 << 16);
      if (inflated.Bytes && inflated.Bytes->size() > (1u << 16)) std::abort();
      if (!inflated.Bytes) break;
      // What inflates is a record's text for a link made honestly of it.
      const engine::ReplayLinkResult read =
          engine::ReadReplayLink(engine::MakeReplayLink(3, kData, *inflated.Bytes), kData);
      if (!read.Replay || read.Replay->RecordText != *inflated.Bytes) std::abort();
      ParseRecord(*inflated.Bytes);
      break;
    }
    default:
      ParseRecord(bytes);
      const std::optional<std::string> decoded = engine::DecodeBase64Url(bytes);
      if (decoded && engine::EncodeBase64Url(*decoded) != bytes) std::abort();
      break;
  }
  return 0;
}
