#pragma once
// Pictures the binary saved, read back for pixel checks.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace VoidriftTest {

struct PngImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // rows top to bottom, r, g, b, a

  // Red, green and blue of a pixel.
  const std::uint8_t* At(int x, int y) const {
    return Pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                            static_cast<std::size_t>(x)) *
                               4;
  }
};

// An empty image (width 0) when the file cannot be read.
PngImage LoadPng(const std::filesystem::path& file);

}  // namespace VoidriftTest
