/*
 * Draws pictures made of simple shapes into surfaces and checks single pixels or the filled area,
 * then checks that the cache reuses finished textures. Shapes are given in a unit box with y up,
 * whereas surface rows count down from the top, so expected rows are mirrored. Sizes are chosen so
 * that a shape's measures come out in whole pixels.
 */
#include "engine/ui/PictureRaster.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "engine/ui/PictureCache.h"

namespace engine {
namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

SDL_Color PixelAt(const SDL_Surface& surface, int x, int y) {
  // Rows are pitch bytes apart, which can be more than four times the width. Each pixel is four
  // bytes in the order red, green, blue, alpha. The coordinates are not checked and must lie
  // inside the surface.
  const auto* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

int OpaquePixels(const SDL_Surface& surface) {
  int count = 0;
  for (int y = 0; y < surface.h; ++y) {
    // An edge pixel counts from about half coverage on, so the sum comes close to the shape's true
    // area.
    for (int x = 0; x < surface.w; ++x) count += PixelAt(surface, x, y).a > 127 ? 1 : 0;
  }
  return count;
}

Picture Single(PictureShape shape) {
  return Picture{{std::move(shape)}};
}

TEST(PictureRasterTest, CircleCoversItsArea) {
  const SurfacePtr surface =
      RasterizePicture(Single({PictureCircle{{0.5f, 0.5f}, 0.25f}, kRed}), {64, 64});
  // A radius of 0.25 in a 64-pixel box is 16 pixels, an area of about 804. The 3 % allowed is
  // about 24 pixels, for the rounding along the edge.
  const double expected = std::numbers::pi * 16.0 * 16.0;
  EXPECT_NEAR(OpaquePixels(*surface), expected, expected * 0.03);
  EXPECT_EQ(PixelAt(*surface, 32, 32).r, 255);
  EXPECT_EQ(PixelAt(*surface, 32, 32).a, 255);
  EXPECT_EQ(PixelAt(*surface, 2, 2).a, 0);
}

TEST(PictureRasterTest, RingLeavesItsMiddleEmpty) {
  const SurfacePtr surface =
      RasterizePicture(Single({PictureRing{{0.5f, 0.5f}, 0.4f, 0.1f}, kRed}), {100, 100});
  EXPECT_EQ(PixelAt(*surface, 50, 50).a, 0);
  EXPECT_EQ(PixelAt(*surface, 50, 85).a, 255);  // between radius 0.3 and 0.4 below the centre
  // 45 pixels from the centre, past the outer radius of 0.4 * 100 = 40.
  EXPECT_EQ(PixelAt(*surface, 50, 95).a, 0);
}

TEST(PictureRasterTest, YGoesUpInTheUnitBox) {
  const SurfacePtr surface = RasterizePicture(
      Single({PictureRoundedRect{{0.0f, 0.0f}, {1.0f, 0.5f}, 0.0f}, kRed}), {20, 20});
  // The rectangle fills the lower half of the unit box, which is rows 10 to 19 of the surface.
  EXPECT_EQ(PixelAt(*surface, 10, 18).a, 255);
  EXPECT_EQ(PixelAt(*surface, 10, 2).a, 0);
}

TEST(PictureRasterTest, RoundedCornersAreCut) {
  const SurfacePtr surface = RasterizePicture(
      Single({PictureRoundedRect{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.3f}, kRed}), {50, 50});
  // The corner radius is 0.3 * 50 = 15 pixels, so the corner pixel is cut off while the middle of
  // each edge, at 25, is on the straight part.
  EXPECT_EQ(PixelAt(*surface, 0, 0).a, 0);
  EXPECT_EQ(PixelAt(*surface, 25, 0).a, 255);
  EXPECT_EQ(PixelAt(*surface, 0, 25).a, 255);
}

TEST(PictureRasterTest, TriangleFillsHalfItsBox) {
  const SurfacePtr surface = RasterizePicture(
      Single({PicturePolygon{{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}, kRed}), {40, 40});
  // Half of 40 * 40 is 800; the tolerance of 40 matches the number of pixels along the slanted
  // edge.
  EXPECT_NEAR(OpaquePixels(*surface), 800, 40);
  EXPECT_EQ(PixelAt(*surface, 5, 35).a, 255);  // near the right angle, bottom-left
  EXPECT_EQ(PixelAt(*surface, 35, 5).a, 0);
}

TEST(PictureRasterTest, LaterShapesPaintOverEarlierOnes) {
  const Picture picture{{{PictureCircle{{0.5f, 0.5f}, 0.45f}, kRed},
                         {PictureCircle{{0.5f, 0.5f}, 0.2f}, kBlue},
                         {PictureCircle{{0.5f, 0.5f}, 0.1f}, {255, 255, 255, 0}}}};
  const SurfacePtr surface = RasterizePicture(picture, {40, 40});
  const SDL_Color middle = PixelAt(*surface, 20, 20);
  EXPECT_EQ(middle.b, 255);
  EXPECT_EQ(middle.r, 0);  // a fully transparent shape changes nothing
  // 15 pixels above the centre: inside the red radius of 18 but outside the blue one of 8.
  EXPECT_EQ(PixelAt(*surface, 20, 5).r, 255);
}

TEST(PictureRasterTest, RefusesAnEmptySize) {
  EXPECT_THROW(RasterizePicture(Picture{}, {0, 10}), std::invalid_argument);
}

TEST(PictureCacheTest, DrawsEachPictureAndSizeOnce) {
  testing::SoftwareTarget target(10, 10);
  PictureCache cache(target.Renderer());
  const Picture face = Single({PictureCircle{{0.5f, 0.5f}, 0.4f}, kRed});
  SDL_Texture& first = cache.Get(face, {32, 32});
  // The picture is built anew here, so the cache must compare contents and not addresses.
  EXPECT_EQ(&cache.Get(Single({PictureCircle{{0.5f, 0.5f}, 0.4f}, kRed}), {32, 32}), &first);
  EXPECT_EQ(cache.CachedCount(), 1u);
  EXPECT_NE(&cache.Get(face, {64, 64}), &first);
  // A change of colour alone, or of the radius by 0.01, has to give a new entry, just as another
  // size does. Together with the first picture that makes four.
  EXPECT_NE(&cache.Get(Single({PictureCircle{{0.5f, 0.5f}, 0.4f}, kBlue}), {32, 32}), &first);
  EXPECT_NE(&cache.Get(Single({PictureCircle{{0.5f, 0.5f}, 0.41f}, kRed}), {32, 32}), &first);
  EXPECT_EQ(cache.CachedCount(), 4u);
}

}  // namespace
}  // namespace engine
