#pragma once
// The one record kept between runs: the fastest rescue of the whole crew.

#include <optional>
#include <string_view>

namespace engine {
class Log;
class UserStorage;
}  // namespace engine

namespace GameClient {

struct BestTimeOutcome {
  std::optional<float> Previous;  // the record before this run, when there was a sound one
  bool NewBest = false;           // this run beat it (or there was none) and was kept
};

// The kept seconds from a record's text: one positive decimal number, white space around it.
std::optional<float> ParseBestTime(std::string_view text);

// Reads the record and keeps `seconds` in it when they beat it, in one step against other games
// finishing at the same time. A record that is not a time is reported once in `log` and counts as
// none, so this run replaces it. Without storage nothing is kept and NewBest stays false.
BestTimeOutcome SubmitBestTime(engine::UserStorage* storage, engine::Log& log, float seconds);
// The record as it stands, without submitting anything (an assisted game is shown it).
std::optional<float> ReadBestTime(const engine::UserStorage* storage);

}  // namespace GameClient
