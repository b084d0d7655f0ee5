#include "framework/DailyBest.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"

namespace GameClient {

namespace {

constexpr const char* RECORD = "daily-best";

}  // namespace

std::optional<DailyBest> ParseDailyBest(std::string_view text) {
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
  BestTimeOutcome outcome;
  if (!storage || !std::isfinite(seconds) || seconds <= 0.0f) return outcome;
  const std::string text = FormatDailyBest({date, seconds});
  // Compared as kept, to the millisecond: the same time again is no new record.
  const std::optional<DailyBest> kept = ParseDailyBest(text);
  outcome.NewBest = storage->Update(
      RECORD, [&](const std::optional<std::string>& record) -> std::optional<std::string> {
        if (record) {
          const std::optional<DailyBest> previous = ParseDailyBest(*record);
          if (!previous)
            log.Write("user storage: today's best in " + storage->Where(RECORD) +
                      " is not a date and a time; it counts as no record");
          else if (previous->Date == date)
            outcome.Previous = previous->Seconds;
        }
        if (outcome.Previous && kept && *outcome.Previous <= kept->Seconds) return std::nullopt;
        return text;
      });
  return outcome;
}

}  // namespace GameClient
