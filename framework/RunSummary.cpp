#include "framework/RunSummary.h"

#include <cmath>
#include <cstdio>

namespace GameClient {

std::string FormatPlayTime(float seconds) {
  // Rounded once, in tenths, so the carry into the minutes is never lost.
  const long tenths = std::isfinite(seconds) && seconds > 0.0f
                          ? std::lround(static_cast<double>(seconds) * 10.0)
                          : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

}  // namespace GameClient
