// A texture turned by a quarter keeps its orientation (the software renderer must not take the
// quad for a plain upright blit).

#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "engine/ui/SdlHandles.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {
namespace {

// Left half red, right half blue.
TexturePtr SplitTexture(SDL_Renderer& renderer) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Rect left{0, 0, 8, 16}, right{8, 0, 8, 16};
  SDL_FillRect(surface.get(), &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  SDL_FillRect(surface.get(), &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
  return TexturePtr(SDL_CreateTextureFromSurface(&renderer, surface.get()));
}

struct Turn {
  const char* name;
  PixelQuad quad;  // bottom-left, bottom-right, top-right, top-left of the texture
  glm::ivec2 redAt, blueAt;
};

class QuarterTurns : public ::testing::TestWithParam<Turn> {};

TEST_P(QuarterTurns, KeepTheTextureOrientation) {
  testing::SoftwareTarget target(100, 100);
  TexturePtr texture = SplitTexture(target.Renderer());
  DrawTexture(target.Renderer(), *texture, GetParam().quad);
  const std::vector<SDL_Color> pixels = target.Pixels();
  auto at = [&](glm::ivec2 p) { return pixels[static_cast<std::size_t>(p.y * 100 + p.x)]; };
  EXPECT_GT(at(GetParam().redAt).r, 200) << "red side";
  EXPECT_GT(at(GetParam().blueAt).b, 200) << "blue side";
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuarterTurns,
    ::testing::Values(
        Turn{"Upright", {{{30, 70}, {70, 70}, {70, 30}, {30, 30}}}, {35, 50}, {65, 50}},
        Turn{"QuarterLeft", {{{70, 70}, {70, 30}, {30, 30}, {30, 70}}}, {50, 65}, {50, 35}},
        Turn{"QuarterRight", {{{30, 30}, {30, 70}, {70, 70}, {70, 30}}}, {50, 35}, {50, 65}},
        Turn{"HalfTurn", {{{70, 30}, {30, 30}, {30, 70}, {70, 70}}}, {65, 50}, {35, 50}}),
    [](const ::testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
