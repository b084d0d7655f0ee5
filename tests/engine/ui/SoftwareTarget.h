// A window-less drawing target for UI tests: a software renderer over a memory surface.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/ui/SdlHandles.h"

namespace engine::testing {

// Lets unique_ptr release the renderer through SDL rather than with delete.
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

class SoftwareTarget {
 public:
  // Throws with SDL's message if either the surface or the renderer can't be made, so a
  // constructed target is ready to draw on.
  SoftwareTarget(int width, int height, SDL_Color background = {0, 0, 0, 255})
      : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        _background(background) {
    if (!_surface) throw std::runtime_error(SDL_GetError());
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) throw std::runtime_error(SDL_GetError());
    Clear();
  }

  SDL_Renderer& Renderer() { return *_renderer; }
  int Width() const { return _surface->w; }
  int Height() const { return _surface->h; }

  // Leaves the renderer's draw colour set to the background, so callers drawing shapes must set
  // their own afterwards.
  void Clear() {
    SDL_SetRenderDrawColor(_renderer.get(), _background.r, _background.g, _background.b,
                           _background.a);
    SDL_RenderClear(_renderer.get());
  }

  // Reads back what has been drawn so far (this also flushes queued drawing).
  std::vector<SDL_Color> Pixels() {
    // Row by row from the top: pixel (x, y) is at y * Width() + x. RGBA32 orders the bytes as
    // SDL_Color does, at four bytes a pixel, hence the row length of Width() * 4.
    std::vector<SDL_Color> pixels(static_cast<std::size_t>(Width() * Height()));
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             Width() * 4) != 0) {
      throw std::runtime_error(SDL_GetError());
    }
    return pixels;
  }

  // Pixels for which `predicate(x, y, colour)` holds.
  int Count(const std::function<bool(int, int, SDL_Color)>& predicate) {
    // One read-back serves the whole scan; the predicate then sees each pixel once.
    const std::vector<SDL_Color> pixels = Pixels();
    int count = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        if (predicate(x, y, pixels[static_cast<std::size_t>(y * Width() + x)])) ++count;
      }
    }
    return count;
  }

  // Alpha is ignored, so drawing in the background's own colour counts as nothing drawn.
  bool IsBackground(SDL_Color colour) const {
    return colour.r == _background.r && colour.g == _background.g && colour.b == _background.b;
  }

  int CountDrawn() {
    return Count([this](int, int, SDL_Color colour) { return !IsBackground(colour); });
  }

 private:
  SurfacePtr _surface;
  // Declared after the surface so that it is destroyed first, as the renderer draws into that
  // surface's memory.
  std::unique_ptr<SDL_Renderer, SdlRendererDeleter> _renderer;
  SDL_Color _background;
};

}  // namespace engine::testing
