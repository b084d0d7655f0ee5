#pragma once
// The scene as JSON: every object with its path, active flag, tag, world position and Euler
// angles, and its components with their public fields; each shown interface element with its
// rect on the screen and each text with its letters' height in pixels; the screen itself.

#include <nlohmann/json.hpp>

namespace engine {

class Runtime;

nlohmann::json DumpScene(Runtime& runtime);

}  // namespace engine
