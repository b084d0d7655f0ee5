#pragma once
// Turns SDL's events into the runtime's input events.

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/input/Input.h"

namespace engine {

// Nothing for events the game does not read, and for mouse events SDL made up from touches
// (every physical input is seen once).
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, int windowWidth, int windowHeight);
std::string KeyName(SDL_Keycode key);

}  // namespace engine
