#pragma once
// The steering bits of one frame's input: 1 for the left half of the screen, 2 for the right
// half. A position exactly on the middle counts as left.

#include <vector>

#include "engine/input/Input.h"

namespace Voidrift::UI {

int TouchBits(const std::vector<engine::Touch>& touches, int screenWidth);
// The primary button gives its half; the secondary button gives both, whatever the primary does.
int MouseBits(const engine::Input& input, int screenWidth);
// The desktop's keys stand for the two halves: A the left, D the right, W both.
int KeyBits(const engine::Input& input);

}  // namespace Voidrift::UI
