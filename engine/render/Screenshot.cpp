/*
 * Turns what an SDL renderer has drawn into a PNG on disk in three stages: pixels are read into an
 * RgbaImage, encoded into a string of bytes, then handed to WriteWholeFile. The path is touched
 * only in the last stage, so a failed read or encode leaves an existing file as it was. These
 * stages report failure by returning false, whereas SoftwareTarget, which supplies a renderer
 * without a window, throws from its constructor.
 */
#include "engine/render/Screenshot.h"

#include <stdexcept>
#include <string>

#include "engine/core/WholeFile.h"

// The writer's own code trips -Wextra; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool ReadPixels(SDL_Renderer* renderer, RgbaImage& image, std::string& error) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    error = std::string("cannot read the render target's size: ") + SDL_GetError();
    return false;
  }
  image.Width = width;
  image.Height = height;
  // Rows are packed without padding, matching the pitch of width * 4 passed below: 640x480 takes
  // 1228800 bytes. Widening before the multiplication keeps the product out of int.
  image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // RGBA32 is r, g, b, a in memory on any byte order, which is what the PNG writer wants.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(),
                           width * 4) != 0) {
    error = std::string("cannot read the render target's pixels: ") + SDL_GetError();
    return false;
  }
  for (size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
  return true;
}

bool EncodePng(const RgbaImage& image, std::string& bytes) {
  // The callback only ever appends, so bytes left from an earlier image would end up in front of
  // the PNG signature.
  bytes.clear();
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  return stbi_write_png_to_func(append, &bytes, image.Width, image.Height, 4, image.Pixels.data(),
                                image.Width * 4) != 0;
}

bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  RgbaImage image;
  if (!ReadPixels(renderer, image, error)) return false;
  std::string bytes;
  if (!EncodePng(image, bytes)) {
    error = "cannot encode the screenshot " + path;
    return false;
  }
  std::string why;
  if (WriteWholeFile(path, bytes, WhenPresent::Replace, why) != WriteOutcome::Written) {
    error = "cannot write the screenshot " + path + ": " + why;
    return false;
  }
  return true;
}

SoftwareTarget::SoftwareTarget(int width, int height)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
  if (!_surface) {
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" +
                             std::to_string(height) + " drawing surface: " + SDL_GetError());
  }
  _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
  if (!_renderer) {
    // Throwing here still frees the surface, because _surface is already a fully constructed
    // member.
    throw std::runtime_error(std::string("cannot create a software renderer: ") + SDL_GetError());
  }
}

}  // namespace engine
