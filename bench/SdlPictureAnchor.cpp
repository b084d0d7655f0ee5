// The floor of the game's first drawn frame: the same pixels shown through SDL calls alone. It
// opens SDL, makes a window with a software renderer, as the game does, copies a picture of the
// frame (a BMP, which SDL reads itself) onto it, presents it and quits. Time the whole process.
//   bench_SdlPictureAnchor FRAME.bmp
//   bench_SdlPictureAnchor --prepare FRAME.png FRAME.bmp   (once, outside the timing)

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

int Prepare(const char* png, const char* bmp) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load(png, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    std::fprintf(stderr, "%s: %s\n", png, stbi_failure_reason());
    return 1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool saved = surface && SDL_SaveBMP(surface, bmp) == 0;
  if (!saved) std::fprintf(stderr, "%s: %s\n", bmp, SDL_GetError());
  SDL_FreeSurface(surface);
  return saved ? 0 : 1;
}

int Show(const char* bmp) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = SDL_LoadBMP(bmp);
  SDL_Window* window =
      picture ? SDL_CreateWindow("anchor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 picture->w, picture->h, SDL_WINDOW_HIDDEN)
              : nullptr;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
  const bool shown = texture && SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
  if (shown) {
    SDL_RenderPresent(renderer);
  } else {
    std::fprintf(stderr, "%s: %s\n", bmp, SDL_GetError());
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (picture) SDL_FreeSurface(picture);
  SDL_Quit();
  return shown ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--prepare") == 0) return Prepare(argv[2], argv[3]);
  if (argc == 2) return Show(argv[1]);
  std::fprintf(stderr, "usage: %s FRAME.bmp | --prepare FRAME.png FRAME.bmp\n", argv[0]);
  return 2;
}
