#pragma once
// Turns SDL's events into the runtime's input events.

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {

// Nothing for events the game does not read, and for mouse events SDL made up from touches
// (every physical input is seen once). Touches come in as fractions of the window and mouse
// positions in window points; both leave in drawn pixels: windowWidth x windowHeight, and
// mouseScale drawn pixels a point (above 1 on a high-density display).
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, int windowWidth, int windowHeight,
                                         glm::vec2 mouseScale = {1.0f, 1.0f});

}  // namespace engine
