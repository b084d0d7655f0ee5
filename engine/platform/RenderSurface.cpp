/*
 * Fills the current target with the clear colour at full alpha in the render phase, or does
 * nothing when no renderer is set.
 */
#include "engine/platform/RenderSurface.h"

#include <cmath>

namespace engine {

void RenderSurface::RunPhase(FramePhase phase, Runtime&) {
  if (phase != FramePhase::Render || !_renderer) return;
  // Clamping first keeps the result within a byte: 0.02 gives 5, 1.5 gives 255.
  auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, channel(ClearColor.r), channel(ClearColor.g),
                         channel(ClearColor.b), 255);
  SDL_RenderClear(_renderer);
}

}  // namespace engine
