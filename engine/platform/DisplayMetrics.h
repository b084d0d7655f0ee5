#pragma once
// What the window's platform says of its screen beyond its size: pixels per point and the edges a
// notch or a home bar hides. Each build has its own (desktop/, web/).

#include <SDL.h>

#include "engine/core/ScreenSize.h"

namespace engine {

struct DisplayMetrics {
  float PixelRatio = 1.0f;
  SafeInsets Safe;
};

// `drawableWidth` is the renderer's output width in pixels.
DisplayMetrics ReadDisplayMetrics(SDL_Window* window, int drawableWidth);

}  // namespace engine
