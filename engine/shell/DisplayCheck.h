#pragma once
// Whether a window can be seen. Without a display SDL falls back to a driver that draws nowhere,
// and the game would run invisibly until killed.

#include <optional>
#include <string>

namespace engine {

// The one line to report when there is no display to open a window on; nothing when there is.
// A driver chosen through SDL_VIDEODRIVER is taken as asked for.
std::optional<std::string> CheckDisplay();

// From here on, losing the connection to the window system ends the program with one line,
// "<command>: the window system went away", and its own status, instead of the window system
// library's text.
void ReportLostDisplay(const std::string& command);

}  // namespace engine
