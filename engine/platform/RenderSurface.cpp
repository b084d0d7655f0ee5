/*
 * Lets several drawers ask for a clear while only the first request in a frame takes effect.
 */
#include "engine/platform/RenderSurface.h"

#include <cmath>

namespace engine {

void RenderSurface::RunPhase(FramePhase phase, Runtime&) {
  if (phase == FramePhase::Render) _cleared = false;
}

void RenderSurface::Clear(const glm::vec4& colour) {
  if (_cleared || !_renderer) return;
  _cleared = true;
  auto channel = [](float v) {
    // Clamping first keeps the value within a byte: 1.5 gives 255, and 0.02 gives 5.
    return static_cast<Uint8>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, channel(colour.r), channel(colour.g), channel(colour.b), 255);
  SDL_RenderClear(_renderer);
}

}  // namespace engine
