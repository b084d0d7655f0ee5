#pragma once
// The daily run: one field a day, the same for every player, drawn from the UTC date. The date
// maps to the seed by its digits, year, month and day: 2027-01-01 plays seed 20270101.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GameClient {

struct CalendarDate {
  int Year = 2000;
  int Month = 1;
  int Day = 1;

  bool operator==(const CalendarDate&) const = default;
};

// "YYYY-MM-DD" of a day that exists (years 1970 to 9999); nothing for anything else.
std::optional<CalendarDate> ParseCalendarDate(std::string_view text);
// "YYYY-MM-DD".
std::string FormatCalendarDate(const CalendarDate& date);
// The daily run's seed of that day: YYYYMMDD read as a number.
std::uint64_t DailySeed(const CalendarDate& date);
// Today in UTC, by the system clock.
CalendarDate TodayUtc();

}  // namespace GameClient
