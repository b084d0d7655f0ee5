#pragma once
// What a finished game comes to, handed from play to the result screen that follows it.

#include <string>

namespace GameClient {

struct RunSummary {
  float Seconds = 0.0f;  // of play, from the tutorial's close to the end
  int AirLeft = 0;
  int Rescued = 0;
  int Crew = 3;
  // The arrow keys' nudge moved the astronaut: no record is kept for it.
  bool Assisted = false;
};

// "m:ss.t", rounded to the tenth shown (59.96 s is "1:00.0"); negative times count as zero.
std::string FormatPlayTime(float seconds);

}  // namespace GameClient
