/*
 * Builds the record lines in Korean and English from optional times; which values are present
 * picks the wording.
 */
#include "screens/RecordLines.h"

#include "framework/RunSummary.h"

namespace Voidrift::UI {

std::string BestHead() {
  return "최고 기록 Best  ";
}

std::string DailyHead(const GameClient::CalendarDate& day) {
  return "오늘 Today " + GameClient::FormatCalendarDate(day) + "  ";
}

std::string RecordLine(const std::string& head, const GameClient::BestTimeOutcome& outcome,
                       float seconds) {
  // Tested before the plain new best, or the beaten time would not be shown: 1:59.4 after 2:10.3
  // gives both times, the old one in brackets.
  if (outcome.NewBest && outcome.Previous)
    return head + GameClient::FormatPlayTime(seconds) + "  (이전 was " +
           GameClient::FormatPlayTime(*outcome.Previous) + ")";
  if (outcome.NewBest) return head + GameClient::FormatPlayTime(seconds) + "  (첫 기록 first)";
  if (outcome.Previous)
    return head + GameClient::FormatPlayTime(*outcome.Previous) +
           "  (이번엔 못 깼어요 · not beaten)";
  // Neither a new best nor an earlier one: a dash stands in for the time.
  return head + "—";
}

std::string StandingRecords(const std::optional<float>& best, const std::optional<float>& today) {
  std::string lines;
  if (best) lines = BestHead() + GameClient::FormatPlayTime(*best);
  if (today) {
    // The break goes in only after a first line, so today's best alone starts at the top.
    if (!lines.empty()) lines += "\n";
    lines += "오늘 Today  " + GameClient::FormatPlayTime(*today);
  }
  return lines;
}

}  // namespace Voidrift::UI
