#pragma once
// Where this frame is drawn: a window's renderer, a headless software target, or nowhere (a
// headless frame nobody looks at is not drawn). Subsystems that draw run after it in the render
// phase and draw on Renderer() when it is set.

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"

namespace engine {

class RenderSurface : public Subsystem {
 public:
  void SetTarget(SDL_Renderer* renderer, int width, int height) {
    _renderer = renderer;
    _width = width;
    _height = height;
  }
  SDL_Renderer* Renderer() const { return _renderer; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  // A frame begins: the target is cleared once, by the first to draw on it.
  void RunPhase(FramePhase phase, Runtime& runtime) override;
  // Clears the target to `colour` unless it was cleared in this frame already.
  void Clear(const glm::vec4& colour);
  glm::vec4 ClearColor{0.0f, 0.0f, 0.02f, 1.0f};

 private:
  SDL_Renderer* _renderer = nullptr;
  int _width = 0;
  int _height = 0;
  bool _cleared = false;
};

}  // namespace engine
