#pragma once
// The program's exit statuses; the README lists them.

namespace engine {

constexpr int kExitBadOption = 2;           // a bad option or input script
constexpr int kExitBrokenInstallation = 3;  // a data file or template missing or unusable
constexpr int kExitWriteFailed = 4;         // an output file could not be written
constexpr int kExitNoDisplay = 5;           // no window can be opened
constexpr int kExitDisplayLost = 6;         // the window system went away during play

}  // namespace engine
