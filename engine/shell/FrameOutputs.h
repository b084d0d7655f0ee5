#pragma once
// What a run writes after given frames: scene dumps and screenshots.

#include <SDL.h>

#include <string>

#include "engine/shell/CommandLine.h"

namespace engine {

class Runtime;

bool WantsScreenshot(const Options& options, std::uint64_t frame);
// Writes the dumps and screenshots asked for `frame`; false with `error` set when one fails.
bool WriteFrameOutputs(Runtime& runtime, const Options& options, SDL_Renderer* renderer,
                       std::string& error);

}  // namespace engine
