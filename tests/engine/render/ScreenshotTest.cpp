/*
 * Checks SavePng by drawing a picture of two known colours, saving it and decoding the file with
 * stb_image, then checks that a failed save names its path in the error. The macro below compiles
 * the stb_image decoder into this source file.
 */
#include "engine/render/Screenshot.h"

#include <filesystem>

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

TEST(ScreenshotTest, SavesWhatWasDrawn) {
  SoftwareTarget target(64, 32);
  SDL_SetRenderDrawColor(target.Renderer(), 10, 20, 30, 255);
  SDL_RenderClear(target.Renderer());
  const SDL_Rect right{32, 0, 32, 32};
  SDL_SetRenderDrawColor(target.Renderer(), 250, 128, 0, 255);
  SDL_RenderFillRect(target.Renderer(), &right);

  const auto path = std::filesystem::temp_directory_path() / "voidrift_screenshot_test.png";
  std::string error;
  ASSERT_TRUE(SavePng(target.Renderer(), path.string(), error)) << error;

  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes stb_image return RGBA whatever the file stores, so the offsets
  // below can count in fours.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);
  const stbi_uc* left = pixels;
  // Column 40 of row 5, byte (5 * 64 + 40) * 4 = 1440, lies in the right half, which starts at
  // column 32.
  const stbi_uc* rightPixel = pixels + (5 * 64 + 40) * 4;
  EXPECT_EQ((std::array<int, 4>{left[0], left[1], left[2], left[3]}),
            (std::array<int, 4>{10, 20, 30, 255}));
  EXPECT_EQ((std::array<int, 4>{rightPixel[0], rightPixel[1], rightPixel[2], rightPixel[3]}),
            (std::array<int, 4>{250, 128, 0, 255}));
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

TEST(ScreenshotTest, ReportsAnUnwritablePath) {
  SoftwareTarget target(8, 8);
  std::string error;
  EXPECT_FALSE(SavePng(target.Renderer(), "/nonexistent-dir/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
