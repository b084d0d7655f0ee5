/*
 * Keeps one dated time as a single text, so the day and its time are replaced together.
 * SubmitDailyBest only judges the old text against the given day and leaves the comparison and the
 * locked write to SubmitBest. ReadDailyBest applies the same date test without writing.
 */
#include "framework/DailyBest.h"

#include "engine/platform/UserStorage.h"

namespace GameClient {

namespace {

constexpr const char* RECORD = "daily-best";

}  // namespace

std::optional<DailyBest> ParseDailyBest(std::string_view text) {
  // Splits at the first space: "2027-01-01 83.250\n" gives the date and 83.25. The second part
  // still has its line end, which ParseBestTime cuts off.
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::optional<CalendarDate> date = ParseCalendarDate(text.substr(0, space));
  const std::optional<float> seconds = ParseBestTime(text.substr(space + 1));
  if (!date || !seconds) return std::nullopt;
  return DailyBest{*date, *seconds};
}

std::string FormatDailyBest(const DailyBest& best) {
  return FormatCalendarDate(best.Date) + " " + FormatKeptSeconds(best.Seconds);
}

std::optional<float> ReadDailyBest(const engine::UserStorage* storage, const CalendarDate& date) {
  if (!storage) return std::nullopt;
  const std::optional<std::string> record = storage->Read(RECORD);
  const std::optional<DailyBest> best = record ? ParseDailyBest(*record) : std::nullopt;
  if (!best || !(best->Date == date)) return std::nullopt;
  return best->Seconds;
}

BestTimeOutcome SubmitDailyBest(engine::UserStorage* storage, engine::Log& log,
                                const CalendarDate& date, float seconds) {
  // Another day's record is sound but holds nothing to beat today.
  const BestRecord record{RECORD, "today's best", "a date and a time",
                          [&date](std::string_view text) {
                            const std::optional<DailyBest> kept = ParseDailyBest(text);
                            if (!kept) return BestRecord::Standing{true, std::nullopt};
                            // Neither damaged nor holding a time, so nothing is logged. The test
                            // is for a different day, not an earlier one: a record dated later is
                            // replaced too.
                            if (!(kept->Date == date)) return BestRecord::Standing{};
                            return BestRecord::Standing{false, kept->Seconds};
                          }};
  return SubmitBest(storage, log, record, seconds, FormatDailyBest({date, seconds}));
}

}  // namespace GameClient
