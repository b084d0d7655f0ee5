#pragma once
// The results' lines about records: the all-time best and today's best say the same things, each
// after its own head.

#include <optional>
#include <string>

#include "framework/BestTime.h"
#include "framework/DailyRun.h"

namespace Voidrift::UI {

// "최고 기록 Best  ".
std::string BestHead();
// "오늘 Today 2027-01-01  ".
std::string DailyHead(const GameClient::CalendarDate& day);
// The record after a rescue of `seconds` was submitted: new (beside the one it beat), first, or
// the one that stands.
std::string RecordLine(const std::string& head, const GameClient::BestTimeOutcome& outcome,
                       float seconds);

// The records as they stand, for the title: the best time, then today's best under it when there
// is one (without its date, to stay short on a phone); empty for a player who has none yet.
std::string StandingRecords(const std::optional<float>& best, const std::optional<float>& today);

}  // namespace Voidrift::UI
