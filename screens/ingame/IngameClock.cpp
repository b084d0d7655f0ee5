/*
 * Adds up the tick deltas and rewrites the elapsed time from the total on each tick.
 */
#include "screens/ingame/IngameClock.h"

#include <algorithm>
#include <string>

#include "screens/Ingame.h"

namespace Voidrift::UI {

namespace {

// Minutes and seconds, "m:ss", whole seconds only.
std::string ClockText(float seconds) {
  // The fraction is cut off and negatives become 0: 65.9 reads "1:05", -2 reads "0:00".
  const int whole = std::max(0, static_cast<int>(seconds));
  const int rest = whole % 60;
  return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace

void IngameClock::Tick(float delta) {
  _playSeconds += delta;
  if (engine::Text* elapsed = _screen.ElapsedText.Get()) elapsed->SetText(ClockText(_playSeconds));
}

}  // namespace Voidrift::UI
