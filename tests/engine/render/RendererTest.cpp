#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Screenshot.h"
#include "engine/render/Shapes.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

struct Rgb {
  int R, G, B;
};

// A headless target with a camera at z = -10 looking along +z at the play field.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer.BeginFrame(CameraView({0, 0, -10}, glm::identity<glm::quat>(), kWidth, kHeight));
  }

  RgbaImage Draw() {
    SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target.Renderer());
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns an image.
    EXPECT_TRUE(renderer.Flush(target.Renderer())) << SDL_GetError();
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(ReadPixels(target.Renderer(), image, error)) << error;
    return image;
  }

  static Rgb At(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  // Pixels in [x0, x1) whose colour is not the black background.
  static int LitPixels(const RgbaImage& image, int x0, int x1, int y0 = 0, int y1 = kHeight) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(image, x, y);
        // The bitwise or is zero just when the three channels are zero, so a single step of one
        // channel counts as lit.
        lit += (c.R | c.G | c.B) != 0;
      }
    }
    return lit;
  }

  static int RedDominantPixels(const RgbaImage& image, int x0, int x1) {
    int red = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(image, x, y);
        // The added 20 keeps near-black pixels out: (30, 5, 5) fails because 30 is not above 2 * 5
        // + 20, while (60, 10, 10) passes.
        red += c.R > 2 * c.G + 20 && c.R > 2 * c.B + 20;
      }
    }
    return red;
  }

  static glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

  SoftwareTarget target{kWidth, kHeight};
  Renderer renderer;
  // One unit deep, so when placed at the origin its front face is at z = -0.5, depth 9.5, where a
  // unit spans about 8.2 pixels.
  Mesh box = MakeBox({4, 4, 1});
};

TEST_F(RendererTest, BoxLeftOfCentreFillsOnlyTheLeftHalf) {
  // The box runs from x = -9 to x = -1. Its front face is about 66 pixels square, some 4300 pixels
  // against the 3600 asked for, and its right edge stops near column 72, short of the middle at
  // 80.
  renderer.Submit(MakeBox({8, 8, 1}), At({-5, 0, 0}), kRed);
  const RgbaImage image = Draw();
  const int half = kWidth / 2;
  EXPECT_GT(RedDominantPixels(image, 0, half), half * kHeight / 2);
  EXPECT_EQ(LitPixels(image, half, kWidth), 0);
}

TEST_F(RendererTest, ObjectBehindTheCameraDrawsNothing) {
  // The whole box is behind the eye, so it must be culled as a mesh before its triangles are
  // looked at.
  renderer.Submit(box, At({0, 0, -20}), kRed);
  const RgbaImage image = Draw();
  EXPECT_EQ(LitPixels(image, 0, kWidth), 0);
  EXPECT_EQ(renderer.Stats().MeshesCulled, 1);
  EXPECT_EQ(renderer.Stats().TrianglesDrawn, 0);
}

TEST_F(RendererTest, GeometryCrossingTheNearPlaneIsClippedNotFlipped) {
  // A long slab under the camera reaching from behind it to far ahead: its top face must show
  // only below the horizon. Unclipped, the corners behind the eye would project upside down.
  const Mesh slab = MakeBox({6, 1, 60});
  renderer.Submit(slab, At({0, -2, 0}), kRed);
  const RgbaImage image = Draw();
  // The upper limit of the slab is y = -1.5, below the eye, so it belongs in the lower half. The
  // rows next to the horizon are left out of both counts, as rounding may put an edge there.
  EXPECT_GT(LitPixels(image, 0, kWidth, kHeight / 2 + 1, kHeight), kWidth * kHeight / 8);
  EXPECT_EQ(LitPixels(image, 0, kWidth, 0, kHeight / 2 - 1), 0);
}

TEST_F(RendererTest, LightingAndEmissive) {
  // The light's first vector is the way it travels: {0, 0, 1} strikes the face toward the camera
  // head on and {0, 0, -1} reaches it from behind, adding nothing. Ambient 0.5 gives 127.5, hence
  // 128 with a tolerance of 1.
  const struct {
    const char* Name;
    DirectionalLight Light;
    glm::vec3 Emissive;
    Rgb Expected;
  } cases[] = {
      {"dark, glowing green", {{0, 0, 1}, glm::vec3(0), glm::vec3(0)}, {0, 1, 0}, {0, 255, 0}},
      {"dark, no glow", {{0, 0, 1}, glm::vec3(0), glm::vec3(0)}, glm::vec3(0), {0, 0, 0}},
      {"ambient only", {{0, 0, 1}, glm::vec3(0), glm::vec3(0.5f)}, glm::vec3(0), {128, 128, 128}},
      {"head-on light", {{0, 0, 1}, glm::vec3(1), glm::vec3(0)}, glm::vec3(0), {255, 255, 255}},
      {"light from behind", {{0, 0, -1}, glm::vec3(1), glm::vec3(0)}, glm::vec3(0), {0, 0, 0}},
  };
  for (const auto& c : cases) {
    renderer.SetLight(c.Light);
    // Passing the current camera back in starts a new frame with the same view, so the box of the
    // previous case is not drawn again.
    renderer.BeginFrame(renderer.Camera());
    renderer.Submit(box, At({0, 0, 0}), glm::vec4(1), c.Emissive);
    const Rgb centre = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.R, c.Expected.R, 1) << c.Name;
    EXPECT_NEAR(centre.G, c.Expected.G, 1) << c.Name;
    EXPECT_NEAR(centre.B, c.Expected.B, 1) << c.Name;
  }
}

TEST_F(RendererTest, AdditiveBrightensWhatIsBehind) {
  renderer.SetLight({{0, 0, 1}, glm::vec3(0), glm::vec3(0)});
  renderer.BeginFrame(renderer.Camera());
  // With no light and a black base colour the box shows its emissive alone, 0.4 * 255 = 102. The
  // billboard in front then adds 0.2 * 255 = 51 to red, about 77 to green and nothing to blue.
  renderer.Submit(box, At({0, 0, 0}), glm::vec4(0), glm::vec3(0.4f));
  renderer.SubmitBillboard({0, 0, -1}, 1.0f, {0.2f, 0.3f, 0.0f, 1.0f});
  const Rgb centre = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre.R, 102 + 51, 2);
  EXPECT_NEAR(centre.G, 102 + 77, 2);
  EXPECT_NEAR(centre.B, 102, 2);
}

TEST_F(RendererTest, TranslucentMixesOverWhatIsBehindByItsAlpha) {
  // A grey box, then a glowing red one nearer at alpha 0.25: a quarter red, three quarters grey.
  renderer.SetLight({{0, 0, 1}, glm::vec3(0), glm::vec3(0)});
  renderer.BeginFrame(renderer.Camera());
  renderer.Submit(box, At({0, 0, 0}), glm::vec4(0), glm::vec3(0.4f));
  renderer.Submit(box, At({0, 0, -3}), {0, 0, 0, 0.25f}, {1, 0, 0}, BlendMode::Translucent);
  const Rgb centre = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre.R, 0.25 * 255 + 0.75 * 102, 2);
  EXPECT_NEAR(centre.G, 0.75 * 102, 2);
  EXPECT_NEAR(centre.B, 0.75 * 102, 2);
}

TEST_F(RendererTest, DepthOrderHoldsAcrossBlendModes) {
  // Far stars behind a rock stay hidden; a glow in front of it adds on top. One draw call per
  // change of blend mode along the depth order: stars, rock, glow.
  renderer.SetLight({{0, 0, 1}, glm::vec3(0), glm::vec3(0)});
  renderer.BeginFrame(renderer.Camera());
  renderer.SubmitBillboard({0, 0, -2}, 0.5f, {0.0f, 0.5f, 0.0f, 1.0f});
  renderer.Submit(box, At({0, 0, 0}), glm::vec4(0), glm::vec3(0.4f));
  // The size is in pixels whatever the depth, so the star covers columns 30 to 130 even at z =
  // 1000.
  renderer.SubmitPoint({0, 0, 1000}, 100.0f, glm::vec4(1));
  const RgbaImage image = Draw();
  const Rgb centre = At(image, kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre.R, 102, 1);
  EXPECT_NEAR(centre.G, 102 + 128, 1);
  // Column 110 is inside the star but past the box, whose right edge is near column 96.
  const Rgb besideBox = At(image, kWidth / 2 + 30, kHeight / 2);
  EXPECT_EQ(besideBox.R, 255);  // the star square itself, where the box does not cover it
  EXPECT_EQ(renderer.Stats().GeometryCalls, 3);
}

TEST_F(RendererTest, NearerOpaqueCoversFartherWhateverTheSubmitOrder) {
  renderer.Submit(box, At({0, 0, 0}), kRed);
  // The farther box is submitted last, so drawing in submit order would leave the centre blue.
  renderer.Submit(box, At({0, 0, 5}), kBlue);
  const Rgb centre = At(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.R, 0);
  EXPECT_EQ(centre.B, 0);
}

TEST_F(RendererTest, DepthBiasDrawsAFigureOverTheHullItIsInside) {
  // A small box inside a larger one: hidden by the hull's front face unless biased nearer.
  const Mesh figure = MakeBox({1, 1, 1});
  struct Case {
    float Bias;
    bool FigureShows;
  };
  // The figure's front face is at z = -0.5 and the hull's at z = -1.5. A bias of 2 more than makes
  // up that one unit, while 0 leaves the hull in front.
  for (const Case& c : {Case{0.0f, false}, Case{2.0f, true}}) {
    renderer.BeginFrame(CameraView({0, 0, -10}, glm::identity<glm::quat>(), kWidth, kHeight));
    renderer.Submit(MakeBox({4, 4, 3}), At({0, 0, 0}), kBlue);
    renderer.Submit(figure, At({0, 0, 0}), kRed, glm::vec3(0.0f), BlendMode::Opaque, c.Bias);
    const Rgb centre = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.R > 0, c.FigureShows) << "bias " << c.Bias;
    EXPECT_EQ(centre.B > 0, !c.FigureShows) << "bias " << c.Bias;
  }
}

TEST_F(RendererTest, OnlyFrontFacesAreDrawnEvenWhenMirrored) {
  renderer.Submit(box, At({0, 0, 0}), kRed);
  (void)Draw();
  // The eye is within the box's width and height, so the side faces are turned away as well as the
  // back. That leaves one face of two triangles out of twelve.
  EXPECT_EQ(renderer.Stats().TrianglesDrawn, 2);  // the face toward the camera, nothing else

  renderer.BeginFrame(renderer.Camera());
  // A negative scale on one axis reverses the winding of the triangles. Judged by winding without
  // allowing for that, the near face would be dropped and the far one drawn.
  renderer.Submit(box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}), kRed);
  const RgbaImage mirrored = Draw();
  EXPECT_EQ(renderer.Stats().TrianglesDrawn, 2);
  EXPECT_GT(At(mirrored, kWidth / 2, kHeight / 2).R, 0);
}

TEST_F(RendererTest, CullsWholeMeshesOutsideTheView) {
  // The first two places are in view; the others are far to the right, far below and behind the
  // camera, which gives the three culled.
  const glm::vec3 places[] = {{0, 0, 0}, {-3, 1, 5}, {200, 0, 0}, {0, -300, 0}, {0, 0, -50}};
  for (const glm::vec3& p : places) renderer.Submit(box, At(p), kRed);
  (void)Draw();
  EXPECT_EQ(renderer.Stats().MeshesSubmitted, 5);
  EXPECT_EQ(renderer.Stats().MeshesCulled, 3);
}

TEST_F(RendererTest, BillboardsAndPointsHaveTheirSize) {
  // At depth 10 a world unit spans (45 / tan 30deg) / 10 = 7.79 pixels.
  renderer.SubmitBillboard({-5, 0, 0}, 2.0f, glm::vec4(1));
  renderer.SubmitPoint({5, 0, 0}, 4.0f, glm::vec4(1));
  const RgbaImage image = Draw();
  const int row = kHeight / 2;
  // One row of pixels measures width. The billboard's size is in world units, 2 * 7.79 = 15.6
  // pixels, while the point's 4 is in pixels already.
  EXPECT_NEAR(LitPixels(image, 0, kWidth / 2, row, row + 1), 15.6, 1.5);
  EXPECT_NEAR(LitPixels(image, kWidth / 2, kWidth, row, row + 1), 4, 1);
}

// Scenes whose primitives change blend mode along the depth order, drawn both ways: merged runs
// must give the very same pixels, in fewer SDL calls wherever nothing overlaps what it moves past.
struct BatchingCase {
  const char* Name;
  void (*Submit)(Renderer& renderer, const Mesh& box);
  int MergedCalls;
  int DepthOrderCalls;
};

glm::mat4 Turned(glm::vec3 position) {
  // Off the screen's axes, so the software renderer draws each face as triangles either way.
  return glm::rotate(glm::translate(glm::mat4(1.0f), position), 0.35f, glm::vec3(0, 0, 1));
}

const BatchingCase kBatchingCases[] = {
    {"two clusters apart interleave in depth",
     [](Renderer& renderer, const Mesh& box) {
       renderer.Submit(box, Turned({-5, 0, 0}), kBlue);
       renderer.Submit(box, Turned({-5, 0, -1}), {1, 0, 0, 0.5f}, {}, BlendMode::Translucent);
       renderer.Submit(box, Turned({5, 0, -1.5f}), kRed);
       renderer.Submit(box, Turned({5, 0, -2.5f}), {0, 1, 0, 0.5f}, {}, BlendMode::Translucent);
     },
     2, 6},
    {"one cluster overlapping keeps its order",
     [](Renderer& renderer, const Mesh& box) {
       renderer.Submit(box, Turned({0, 0, 0}), kBlue);
       renderer.Submit(box, Turned({0.5f, 0, -1}), {1, 0, 0, 0.5f}, {}, BlendMode::Translucent);
       renderer.Submit(box, Turned({1, 0.5f, -2}), kRed);
     },
     3, 3},
    {"squares join their run's triangles",
     [](Renderer& renderer, const Mesh& box) {
       renderer.SubmitBillboard({0, 0, 3}, 3.0f, {1, 1, 0, 0.5f}, BlendMode::Translucent);
       renderer.Submit(box, Turned({0, 0, 0}), {0, 0, 1, 0.5f}, {}, BlendMode::Translucent);
       renderer.SubmitBillboard({1, 0, -2}, 2.0f, {0, 1, 1, 0.5f}, BlendMode::Translucent);
       renderer.SubmitBillboard({-1, 0, -3}, 2.0f, {1, 0, 1, 0.5f}, BlendMode::Translucent);
     },
     1, 4},
};

TEST_F(RendererTest, MergedRunsDrawTheSamePixelsInFewerCalls) {
  for (const BatchingCase& c : kBatchingCases) {
    RgbaImage pictures[2];
    int calls[2] = {};
    const DrawBatching ways[2] = {DrawBatching::Merged, DrawBatching::InDepthOrder};
    for (int way = 0; way < 2; ++way) {
      renderer.SetBatching(ways[way]);
      renderer.BeginFrame(renderer.Camera());
      c.Submit(renderer, box);
      pictures[way] = Draw();
      calls[way] = renderer.Stats().DrawCalls;
    }
    EXPECT_EQ(calls[0], c.MergedCalls) << c.Name;
    EXPECT_EQ(calls[1], c.DepthOrderCalls) << c.Name;
    EXPECT_TRUE(pictures[0].Pixels == pictures[1].Pixels) << c.Name;
    EXPECT_GT(LitPixels(pictures[0], 0, kWidth), 500) << c.Name;
  }
}

TEST_F(RendererTest, SoftwareTargetDrawsInDepthOrder) {
  // A rectangle given to the software renderer as geometry would be blended, not added.
  renderer.SubmitPoint({-5, 0, 0}, 4.0f, glm::vec4(1));
  renderer.SubmitPoint({5, 0, 0}, 4.0f, glm::vec4(1));
  (void)Draw();
  EXPECT_EQ(renderer.Stats().DrawCalls, 2);
}

}  // namespace
}  // namespace engine
