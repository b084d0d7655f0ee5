/*
 * Tests the widget drawing functions without a UI system: quads of four window-pixel corners are
 * drawn into a software target, or only computed and compared. A layout goes through ResolveRect
 * and then, with a CanvasScaler, through ToPixelQuad before it can be drawn. Corners run bottom
 * left, bottom right, top right, top left, and this order carries the rect's own orientation,
 * which fills and textures follow when it is turned.
 */
#include "engine/ui/WidgetDraw.h"

#include <vector>

#include <gtest/gtest.h>

#include "SoftwareTarget.h"

namespace engine {
namespace {

using testing::SoftwareTarget;

constexpr SDL_Color kGreen{0, 255, 0, 255};

bool IsGreen(SDL_Color colour) {
  return colour.g > 200 && colour.r < 50 && colour.b < 50;
}

// An axis-aligned quad in window pixels, corners in the order rects give them.
PixelQuad Box(float left, float top, float right, float bottom) {
  // Window y grows downwards, so the bottom has the larger y: Box(0, 0, 200, 100) starts at (0,
  // 100) and ends at (0, 0).
  return {glm::vec2(left, bottom), glm::vec2(right, bottom), glm::vec2(right, top),
          glm::vec2(left, top)};
}

struct FillCase {
  float Amount;
  float CoveredFraction;
};

TEST(WidgetDrawTest, FillAmountColoursThatShareFromTheLeft) {
  // The last two amounts lie outside 0 to 1 and must act like the nearest end.
  const std::vector<FillCase> cases{{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f},
                                    {1.0f, 1.0f}, {1.5f, 1.0f},   {-1.0f, 0.0f}};
  for (const FillCase& c : cases) {
    SoftwareTarget target(200, 100);
    DrawImage(target.Renderer(), nullptr, Box(0, 0, 200, 100), kGreen, c.Amount);
    const int green = target.Count([](int, int, SDL_Color colour) { return IsGreen(colour); });
    EXPECT_NEAR(green, c.CoveredFraction * 200 * 100, 200) << c.Amount;
    const int beyond = target.Count([&](int x, int, SDL_Color colour) {
      // The total alone would also accept the right share in the wrong place. This finds green
      // past the fill's edge with one pixel to spare, so beyond x = 51 for 0.25.
      return IsGreen(colour) && x > c.CoveredFraction * 200 + 1;
    });
    EXPECT_EQ(beyond, 0) << c.Amount;
  }
}

TEST(WidgetDrawTest, FillFollowsTheRectsOwnLeftWhenTurned) {
  SoftwareTarget target(200, 100);
  const PixelQuad box = Box(0, 0, 200, 100);
  // Turned half a turn: the rect's left edge is now on the right of the window.
  const PixelQuad turned{box[2], box[3], box[0], box[1]};
  DrawImage(target.Renderer(), nullptr, turned, kGreen, 0.5f);
  const int leftHalf =
      target.Count([](int x, int, SDL_Color colour) { return IsGreen(colour) && x < 99; });
  // Columns 99 and 100 are left out of both counts, as rounding at the middle may go either way.
  // The 99 columns from 101 on hold 9900 pixels, so 9000 asks for nearly all of them.
  const int rightHalf =
      target.Count([](int x, int, SDL_Color colour) { return IsGreen(colour) && x >= 101; });
  EXPECT_EQ(leftHalf, 0);
  EXPECT_GT(rightHalf, 9000);
}

TEST(WidgetDrawTest, FillsARotatedRect) {
  SoftwareTarget target(200, 200);
  RectSpec layout;
  layout.SizeDelta = {100, 100};
  layout.RotationDegrees = 45.0f;
  // Both sizes are equal, so one canvas unit is one pixel.
  const CanvasScaler canvas({200, 200}, {200, 200});
  const ResolvedRect rect = ResolveRect(layout, CanvasRootRect({200, 200}));
  FillQuad(target.Renderer(), ToPixelQuad(rect, canvas), kGreen);
  const std::vector<SDL_Color> pixels = target.Pixels();
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 200 + x)]; };
  EXPECT_TRUE(IsGreen(at(100, 100)));
  EXPECT_TRUE(IsGreen(at(100, 35)));  // the diamond's top point reaches about y = 29
  // The point is 45 pixels from the centre on both axes, 90 together, while the diamond ends where
  // the two add up to about 71.
  EXPECT_FALSE(IsGreen(at(55, 55)));  // where the unturned square's corner would be
  // Turning keeps the area, so the square's 10000 pixels remain apart from the stepped edges.
  EXPECT_NEAR(target.Count([](int, int, SDL_Color c) { return IsGreen(c); }), 100 * 100, 300);
}

TEST(WidgetDrawTest, TranslucentColourBlendsOverWhatIsThere) {
  SoftwareTarget target(10, 10, {0, 0, 0, 255});
  FillQuad(target.Renderer(), Box(0, 0, 10, 10), {255, 255, 255, 128});
  // Row 5, column 5 of the 10 pixel wide target.
  const SDL_Color pixel = target.Pixels()[55];
  // White at alpha 128 over black gives 255 * 128 / 255 = 128.
  EXPECT_NEAR(pixel.r, 128, 2);
}

TEST(WidgetDrawTest, TintsATexture) {
  SoftwareTarget target(20, 20);
  // Tinting multiplies the channels, so a white texture shows the tint itself.
  SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  TexturePtr texture(SDL_CreateTextureFromSurface(&target.Renderer(), white.get()));
  ASSERT_TRUE(texture);
  DrawTexture(target.Renderer(), *texture, Box(5, 5, 15, 15), {255, 0, 0, 255});
  const int red = target.Count(
      [](int, int, SDL_Color colour) { return colour.r > 200 && colour.g < 50 && colour.b < 50; });
  // The 4 by 4 texture is stretched over exactly 10 by 10 pixels, with no row or column too many.
  EXPECT_EQ(red, 100);
}

TEST(WidgetDrawTest, PixelQuadFollowsTheCanvasScale) {
  RectSpec layout;
  // Anchor and pivot both sit at the top left, since layout y is 1 at the top, so that corner must
  // land on the window's origin.
  layout.AnchorMin = layout.AnchorMax = {0, 1};
  layout.Pivot = {0, 1};
  layout.SizeDelta = {100, 50};
  const PixelQuad quad =
      ToPixelQuad(ResolveRect(layout, CanvasRootRect()), CanvasScaler({1920, 1080}));
  EXPECT_NEAR(quad[3].x, 0.0f, 1e-3f);
  EXPECT_NEAR(quad[3].y, 0.0f, 1e-3f);
  // Corner 1 is the bottom right: 100 by 50 units become 150 by 75 pixels, a scale of 1.5.
  EXPECT_NEAR(quad[1].x, 150.0f, 1e-3f);
  EXPECT_NEAR(quad[1].y, 75.0f, 1e-3f);
}

TEST(WidgetDrawTest, PartOfAQuadTurnsAndScalesWithIt) {
  const SDL_Rect part{10, 5, 20, 10};  // in a box of 100x50 pixels
  const struct {
    const char* Name;
    PixelQuad Quad;
    PixelQuad Expected;
  } cases[] = {
      {"upright, pixel for pixel", Box(40, 30, 140, 80), Box(50, 35, 70, 45)},
      {"twice as large", Box(0, 0, 200, 100), Box(20, 10, 60, 30)},
      // A quarter turn: the box's top edge runs down the right side.
      {"turned",
       {glm::vec2(0, 0), glm::vec2(0, 100), glm::vec2(50, 100), glm::vec2(50, 0)},
       {glm::vec2(35, 10), glm::vec2(35, 30), glm::vec2(45, 30), glm::vec2(45, 10)}},
  };
  for (const auto& c : cases) {
    // The part spans 0.1 to 0.3 of the box both ways. In the upright quad that is x from 40 + 10 =
    // 50 to 70 and y from 30 + 5 = 35 to 45.
    const PixelQuad got = PartOfQuad(c.Quad, {100, 50}, part);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.Expected[i].x, 1e-4f) << c.Name << " corner " << i;
      EXPECT_NEAR(got[i].y, c.Expected[i].y, 1e-4f) << c.Name << " corner " << i;
    }
  }
}

}  // namespace
}  // namespace engine
