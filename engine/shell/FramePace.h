#pragma once
// How many steps the next frame plays: while a record of a run is replayed, the recorded frame's,
// on the recorded screen; else as many as the frame's own time holds.

#include <optional>

namespace engine {

class Runtime;
struct ScreenSize;

// Plays the next frame of `seconds`, or as the record being replayed says.
void PlayNextFrame(Runtime& runtime, float seconds);
// The screen the record being replayed names for the next frame, if it names one.
std::optional<ScreenSize> RecordedScreen(const Runtime& runtime);
// A record was replayed and has no frames left: the run it recorded ended here.
bool RecordPlayedOut(const Runtime& runtime);

}  // namespace engine
