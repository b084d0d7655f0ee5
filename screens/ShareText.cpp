/*
 * Puts a daily run's date, crew, time and air into one line, with a closing note if the run was
 * assisted.
 */
#include "screens/ShareText.h"

namespace Voidrift::UI {

std::string DailyShareText(const GameClient::RunSummary& run) {
  if (!run.Daily) return {};
  return "Voidrift daily " + GameClient::FormatCalendarDate(*run.Daily) + ": " +
         std::to_string(run.Rescued) + "/" + std::to_string(run.Crew) + " crew home in " +
         GameClient::FormatPlayTime(run.Seconds) + ", air " + std::to_string(run.AirLeft) +
         " left" + (run.Assisted ? " (assisted)" : "");
}

}  // namespace Voidrift::UI
