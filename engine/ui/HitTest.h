// Which widget a pointer lands on: the one place that decides it, for presses and for anything
// that shows what a press would reach.
//
// The topmost shown widget under the pointer that catches presses takes it: a button, or an
// image that is drawn (not fully transparent) and catches presses. Text and plain grouping
// objects let the pointer through. The press belongs to the button that widget is part of (the
// widget itself or the nearest button above it, so a label or icon on a button is the button),
// or to nobody: widgets under an opaque panel get nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiElements.h"

namespace engine {

class Button;

// The topmost widget under that window pixel that catches presses, or nullptr.
const UiElement* TopmostWidgetAt(const std::vector<UiElement>& elements, glm::vec2 pixel);

// The interactable button a press at that window pixel goes to, or nullptr.
Button* ButtonAt(const std::vector<UiElement>& elements, glm::vec2 pixel);

// Window-pixel centre of the first shown, interactable button bound to that handler.
std::optional<glm::vec2> ButtonCentre(const std::vector<UiElement>& elements,
                                      const std::string& handler);
// That button exists and a tap on its centre would press it (nothing drawn over it catches
// the tap).
bool CanPress(const std::vector<UiElement>& elements, const std::string& handler);

}  // namespace engine
