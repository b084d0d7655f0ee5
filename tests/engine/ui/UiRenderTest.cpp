/*
 * Draws small UI scenes into a software target and judges them by their pixels. The fixture builds
 * canvases and widgets directly in the runtime's scene, and Frame steps the runtime once so that
 * the UI is drawn. The tests then count coloured pixels or ask the UI's painter how many texts and
 * pictures it made. Screen size and render target have to be set before the first frame, which the
 * constructor does, and a change to a component shows only after another Frame.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSetup.h"

namespace engine {
namespace {

using testing::SoftwareTarget;
using testing::TestRuntime;
using testing::UiSetup;

constexpr int kWidth = 320;
constexpr int kHeight = 180;  // a quarter of the canvas: 4 units a pixel

// The colour tests use wide limits, so slight rounding passes, while black and evenly blended
// pixels match none of them.
bool IsRed(SDL_Color c) {
  return c.r > 200 && c.g < 60 && c.b < 60;
}
bool IsBlue(SDL_Color c) {
  return c.b > 200 && c.r < 60 && c.g < 60;
}
bool IsGreen(SDL_Color c) {
  return c.g > 200 && c.r < 60 && c.b < 60;
}

class UiRenderTest : public ::testing::Test {
 protected:
  UiRenderTest() {
    _ui.SetScreen(kWidth, kHeight);
    _ui.Surface->SetTarget(&_target.Renderer(), kWidth, kHeight);
  }

  GameObject& AddCanvas(int sortOrder = 0) {
    GameObject& object = _ui.Rt.GetScene().CreateObject("Canvas");
    object.AddComponent<Canvas>().SortOrder = sortOrder;
    return object;
  }
  // A widget object stretched over its parent.
  GameObject& AddStretched(GameObject& parent, const std::string& name) {
    GameObject& object = _ui.Rt.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Anchors on the parent's opposite corners with no size added give the rect the parent's own
    // extent.
    rect.AnchorMin = {0, 0};
    rect.AnchorMax = {1, 1};
    rect.SizeDelta = {0, 0};
    return object;
  }
  Image& AddImage(GameObject& parent, glm::vec4 colour) {
    Image& image = AddStretched(parent, "Image").AddComponent<Image>();
    image.Color = colour;
    return image;
  }
  SDL_Color PixelAt(int x, int y) {
    // Pixels lie row by row: (3, 2) is at 2 * 320 + 3 = 643.
    return _target.Pixels()[static_cast<std::size_t>(y * kWidth + x)];
  }
  int Count(bool (*colour)(SDL_Color)) {
    return _target.Count([colour](int, int, SDL_Color c) { return colour(c); });
  }
  const UiSystem& Ui() { return *_ui.Rt.Find<UiSystem>(); }

  // Declared first: the renderer outlives the runtime's UI resources made for it.
  SoftwareTarget _target{kWidth, kHeight};
  TestRuntime _ui{UiSetup()};
};

TEST_F(UiRenderTest, AnImageIsFilledFromTheLeftUpToItsFillAmount) {
  Image& image = AddImage(AddCanvas(), {1, 0, 0, 1});
  for (float fill : {0.0f, 0.25f, 0.5f, 1.0f}) {
    image.FillAmount = fill;
    _ui.Frame();
    // A fill of 0.25 covers 80 columns of 180 pixels, 14400 in all. The tolerance of kHeight
    // allows for one column.
    const int expected = static_cast<int>(fill * kWidth) * kHeight;
    EXPECT_NEAR(Count(IsRed), expected, kHeight) << "fill " << fill;
    EXPECT_EQ(IsRed(PixelAt(0, kHeight / 2)), fill > 0.0f) << "fill " << fill;
    EXPECT_EQ(IsRed(PixelAt(kWidth - 1, kHeight / 2)), fill == 1.0f) << "fill " << fill;
  }
}

TEST_F(UiRenderTest, APictureIsDrawnInsideItsRectAndRasterisedOnce) {
  GameObject& face = _ui.Rt.GetScene().CreateObject("Face", &AddCanvas());
  face.AddComponent<RectTransform>().SizeDelta = {200, 200};  // 50 x 50 pixels at the centre
  Image& image = face.AddComponent<Image>();
  image.SetPicture(Sprite::FromJson(nlohmann::json::parse(
      R"([{"circle": {"centre": [0.5, 0.5], "radius": 0.5, "colour": "#00ff00"}}])")));
  // The second frame is there to show that drawing again adds no further picture to the cache.
  _ui.Frame();
  _ui.Frame();
  EXPECT_TRUE(IsGreen(PixelAt(kWidth / 2, kHeight / 2)));
  // This point is about 34 pixels from the centre: inside the 50 pixel rect but beyond the
  // circle's radius of 25.
  EXPECT_FALSE(IsGreen(PixelAt(kWidth / 2 - 24, kHeight / 2 - 24)));  // the rect's corner
  EXPECT_FALSE(IsGreen(PixelAt(kWidth / 2 - 30, kHeight / 2)));       // outside the rect
  // A radius of 25 pixels gives an area of about 1963; the tolerance of 80 takes up the uneven
  // edge.
  EXPECT_NEAR(Count(IsGreen), 3.14159f * 25 * 25, 80);
  EXPECT_EQ(Ui().Painter()->Pictures().CachedCount(), 1u);
}

TEST_F(UiRenderTest, LaterCanvasesChildrenAndSiblingsDrawOnTopAndHiddenOnesNotAtAll) {
  GameObject& low = AddCanvas(0);
  GameObject& high = AddCanvas(1);
  AddImage(low, {0, 1, 0, 1});
  Image& red = AddImage(high, {1, 0, 0, 1});
  // Made last but sorted below: stays under the red canvas.
  AddImage(AddCanvas(0), {0, 0, 1, 1});
  _ui.Frame();
  // Red on all 320 * 180 = 57600 pixels means that neither canvas below shows through.
  EXPECT_EQ(Count(IsRed), kWidth * kHeight);

  // A child over its parent, the later sibling over the earlier.
  AddImage(red.GetGameObject(), {0, 1, 0, 1});
  AddImage(red.GetGameObject(), {0, 0, 1, 1});
  _ui.Frame();
  EXPECT_EQ(Count(IsBlue), kWidth * kHeight);

  // Hiding the canvas takes its red image and that image's two children with it.
  high.SetActive(false);
  _ui.Frame();
  EXPECT_EQ(Count(IsRed), 0);
  EXPECT_EQ(Count(IsBlue), kWidth * kHeight);  // the blue canvas sorted under the hidden one
}

TEST_F(UiRenderTest, UnchangedTextIsNotRenderedAgain) {
  GameObject& label = AddStretched(AddCanvas(), "Label");
  Text& text = label.AddComponent<Text>();
  text.SetText("Ship 37m");
  text.FontSize = 120;
  text.Color = {1, 0, 0, 1};
  _ui.Frame();
  ASSERT_NE(Ui().Painter()->Texts(), nullptr);
  EXPECT_EQ(Ui().Painter()->Texts()->DrawCount(), 1u);
  EXPECT_GT(Count(IsRed), 100);
  _ui.Frame();
  // Three frames with unchanged text still leave a single draw.
  _ui.Frame();
  EXPECT_EQ(Ui().Painter()->Texts()->DrawCount(), 1u);

  // A colour change tints the same texture.
  text.Color = {0, 0, 1, 1};
  _ui.Frame();
  EXPECT_EQ(Ui().Painter()->Texts()->DrawCount(), 1u);
  EXPECT_EQ(Count(IsRed), 0);
  EXPECT_GT(Count(IsBlue), 100);

  text.SetText("Ship 38m");
  _ui.Frame();
  // A tint cannot change the letters, so new text needs a new texture and the count rises to 2.
  EXPECT_EQ(Ui().Painter()->Texts()->DrawCount(), 2u);
}

TEST_F(UiRenderTest, ResourcesAreMadeAfreshForANewRendererOrAfterRelease) {
  AddImage(AddCanvas(), {1, 0, 0, 1});
  _ui.Frame();
  ASSERT_NE(Ui().Painter(), nullptr);
  EXPECT_EQ(&Ui().Painter()->Renderer(), &_target.Renderer());

  // This local target is destroyed before the fixture's runtime, so the UI resources made for its
  // renderer have to be released before the test ends, as happens below.
  SoftwareTarget other(kWidth, kHeight);
  _ui.Surface->SetTarget(&other.Renderer(), kWidth, kHeight);
  _ui.Frame();
  EXPECT_EQ(&Ui().Painter()->Renderer(), &other.Renderer());
  // The whole new target is covered, so the image is drawn there in full by the new painter.
  EXPECT_EQ(other.CountDrawn(), kWidth * kHeight);

  ReleaseUiRendererResources(_ui.Rt);
  EXPECT_EQ(Ui().Painter(), nullptr);
  // With a target still set, the next frame would make a painter again.
  _ui.Surface->SetTarget(nullptr, kWidth, kHeight);
  _ui.Frame();  // nothing to draw on: nothing is made
  EXPECT_EQ(Ui().Painter(), nullptr);
}

}  // namespace
}  // namespace engine
