#pragma once
// Key names are SDL's in lower case ("left", "space", "m", "f12"): the same for a key pressed in
// the window and for one named in an input script.

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

std::string KeyName(SDL_Keycode key);
// The name of the key SDL knows as `name`, in any case ("Space", "ESCAPE"); none for a name SDL
// does not know.
std::optional<std::string> KeyNamed(const std::string& name);

}  // namespace engine
