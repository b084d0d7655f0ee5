/*
 * Asks the page for its pixel ratio and safe-area edges and returns them as display metrics, with
 * the edges turned from points into whole pixels.
 */
#include "engine/platform/DisplayMetrics.h"

#include <emscripten.h>

#include <cmath>

namespace engine {
namespace {

// The page keeps the safe area's edges in points (env(safe-area-inset-*)); 0 when it does not.
double SafeEdgePoints(int edge) {
  return EM_ASM_DOUBLE(
      {
        const edges = Module.safeAreaPoints && Module.safeAreaPoints();
        const value = edges ? Number(edges[$0]) : 0;
        return Number.isFinite(value) && value > 0 ? value : 0;
      },
      edge);
}

}  // namespace

DisplayMetrics ReadDisplayMetrics(SDL_Window*, int) {
  DisplayMetrics metrics;
  const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
  // Any other ratio leaves the struct's default. This comes before the edges, which are scaled by
  // it: 47 points at ratio 3 become 141 pixels.
  if (std::isfinite(ratio) && ratio >= 0.5 && ratio <= 8.0)
    metrics.PixelRatio = static_cast<float>(ratio);
  auto pixels = [&](int edge) {
    return static_cast<int>(std::lround(SafeEdgePoints(edge) * metrics.PixelRatio));
  };
  metrics.Safe = {pixels(0), pixels(1), pixels(2), pixels(3)};
  return metrics;
}

}  // namespace engine
