#pragma once
// What a daily run shares: one short line anyone can read without the game, e.g.
//   Voidrift daily 2027-01-01: 3/3 crew home in 1:59.4, air 82 left

#include <string>

#include "framework/RunSummary.h"

namespace Voidrift::UI {

// The line of a daily run; empty for a plain game, which has no day to share.
std::string DailyShareText(const GameClient::RunSummary& run);

}  // namespace Voidrift::UI
