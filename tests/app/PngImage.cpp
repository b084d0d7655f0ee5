#include "tests/app/PngImage.h"

// The reader's own code trips -Wextra; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace VoidriftTest {

PngImage LoadPng(const std::filesystem::path& file) {
  PngImage image;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &image.Width, &image.Height, &channels, 4);
  if (!pixels) {
    image.Width = image.Height = 0;
    return image;
  }
  image.Pixels.assign(pixels, pixels + static_cast<std::size_t>(image.Width) *
                                           static_cast<std::size_t>(image.Height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace VoidriftTest
