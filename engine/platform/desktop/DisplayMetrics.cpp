#include "engine/platform/DisplayMetrics.h"

namespace engine {

DisplayMetrics ReadDisplayMetrics(SDL_Window* window, int drawableWidth) {
  // A high-density display gives the window more pixels than points; a monitor's own DPI is
  // left out, as desktops do not scale by it either. No desktop window has unsafe edges.
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window, &points, &pointsHigh);
  DisplayMetrics metrics;
  if (points > 0 && drawableWidth > points)
    metrics.PixelRatio = static_cast<float>(drawableWidth) / static_cast<float>(points);
  return metrics;
}

}  // namespace engine
