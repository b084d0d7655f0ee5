#pragma once
// The one record kept between runs: the fastest rescue of the whole crew, and the run that made it
// as a replay link, in one file, so the time and its run are replaced together or not at all:
//   SECONDS\nLINK\n   (a record kept before runs were, the time alone, still reads)

#include <functional>
#include <optional>
#include <string>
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

// The kept seconds from a record's text: its first line, one positive decimal number.
std::optional<float> ParseBestTime(std::string_view text);
// The run kept with the time: the value of its replay link, or nothing in a record without one.
std::optional<std::string> ParseBestRun(std::string_view text);

// Seconds as a record keeps them: to the millisecond, and a line end.
std::string FormatKeptSeconds(float seconds);

// A kept record of a best time, as SubmitBest reads it: the all-time best and today's alike.
struct BestRecord {
  // How a record's text stands against a new run.
  struct Standing {
    bool Damaged = false;          // not a record at all: reported, and replaced
    std::optional<float> Seconds;  // the time to beat, when it holds one that counts
  };

  const char* Name;   // in the user storage
  const char* What;   // for the log: "the best time"
  const char* Shape;  // what a sound one is, for the log: "a time"
  std::function<Standing(std::string_view text)> Stands;
};

// Reads `record` and writes `text` in its place when `seconds` beat the time it stands at, in one
// step under the storage's lock against other games finishing at the same time. A damaged record
// is one line in `log` and counts as none. Without storage nothing is kept and NewBest stays false.
BestTimeOutcome SubmitBest(engine::UserStorage* storage, engine::Log& log, const BestRecord& record,
                           float seconds, const std::string& text);

// Reads the record and keeps `seconds` in it when they beat it, in one step against other games
// finishing at the same time. A record that is not a time is reported once in `log` and counts as
// none, so this run replaces it. Without storage nothing is kept and NewBest stays false.
// `runLink` (the value of the run's replay link) is kept with a new best time.
BestTimeOutcome SubmitBestTime(engine::UserStorage* storage, engine::Log& log, float seconds,
                               const std::string& runLink = {});
// The record as it stands, without submitting anything (an assisted game is shown it).
std::optional<float> ReadBestTime(const engine::UserStorage* storage);
// The best time's run, as the value of its replay link, when it has one.
std::optional<std::string> ReadBestRun(const engine::UserStorage* storage);

}  // namespace GameClient
