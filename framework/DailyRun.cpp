/*
 * Parses, checks and formats calendar dates and derives the seed from one. ParseCalendarDate is
 * where a date is validated; formatting and seeding take the fields as they come.
 */
#include "framework/DailyRun.h"

#include <cstdio>
#include <ctime>

namespace GameClient {

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Digits only, exactly `count` of them.
std::optional<int> Digits(std::string_view text, std::size_t count) {
  if (text.size() != count) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<CalendarDate> ParseCalendarDate(std::string_view text) {
  // The length is tested first, so that reading positions 4 and 7 stays inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::optional<int> year = Digits(text.substr(0, 4), 4);
  const std::optional<int> month = Digits(text.substr(5, 2), 2);
  const std::optional<int> day = Digits(text.substr(8, 2), 2);
  // The month's range is tested before DaysInMonth uses it as an index. 2100-02-29 fails here,
  // 2000-02-29 passes.
  if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonth(*year, *month))
    return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

std::string FormatCalendarDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

std::uint64_t DailySeed(const CalendarDate& date) {
  // Two decimal places each for month and day keep valid dates distinct and in calendar order.
  return static_cast<std::uint64_t>(date.Year) * 10000u +
         static_cast<std::uint64_t>(date.Month) * 100u + static_cast<std::uint64_t>(date.Day);
}

CalendarDate TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  // std::tm counts years from 1900 and months from 0.
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

}  // namespace GameClient
