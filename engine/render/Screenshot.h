#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // rows top to bottom, 4 bytes a pixel: r, g, b, a
};

// Reads the renderer's current target. Alpha is forced opaque: a screenshot shows what a person
// sees, not the target's alpha channel. On failure returns false and says why in `error`.
bool ReadPixels(SDL_Renderer* renderer, RgbaImage& image, std::string& error);

// The image as the bytes of a PNG file.
bool EncodePng(const RgbaImage& image, std::string& bytes);

// Writes the renderer's current target to a PNG file, whole or not at all (WholeFile.h).
bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string& error);

// A headless drawing target: a w x h surface in memory with SDL's software renderer on it.
class SoftwareTarget {
 public:
  // Throws std::runtime_error with SDL's message if the surface or renderer cannot be made.
  SoftwareTarget(int width, int height);

  SDL_Renderer* Renderer() const { return _renderer.get(); }
  SDL_Surface* Surface() const { return _surface.get(); }
  int Width() const { return _surface->w; }
  int Height() const { return _surface->h; }

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  // Declared first so it is destroyed last: the renderer draws into it.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> _surface;
  std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
};

}  // namespace engine
