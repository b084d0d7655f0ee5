#pragma once
// Today's best: the fastest whole rescue of today's daily run, kept beside the all-time best. A
// record of another day is yesterday's, and the first rescue of a new day replaces it.

#include <optional>
#include <string>
#include <string_view>

#include "framework/BestTime.h"
#include "framework/DailyRun.h"

namespace engine {
class Log;
class UserStorage;
}  // namespace engine

namespace GameClient {

struct DailyBest {
  CalendarDate Date;
  float Seconds = 0.0f;
};

// The record's text: "YYYY-MM-DD seconds" and a line end; nothing when it is not that.
std::optional<DailyBest> ParseDailyBest(std::string_view text);
std::string FormatDailyBest(const DailyBest& best);

// Keeps `seconds` as the best of `date` when they beat that day's record, in one step against
// other games finishing at the same time. A damaged record is one line in `log` and counts as
// none; a record of another day counts as none without a word. Outcome.Previous is `date`'s.
BestTimeOutcome SubmitDailyBest(engine::UserStorage* storage, engine::Log& log,
                                const CalendarDate& date, float seconds);
// `date`'s best as it stands; nothing when the record is of another day or there is none.
std::optional<float> ReadDailyBest(const engine::UserStorage* storage, const CalendarDate& date);

}  // namespace GameClient
