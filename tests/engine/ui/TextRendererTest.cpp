/*
 * Runs TextRenderer on a 400 by 200 software target and checks its layout, its pixels and its
 * reuse of textures. The pixel tests render a text into a box, copy the returned texture to the
 * part of the box it names, then count or bound the pixels that differ from the background. The
 * caching tests compare returned pointers and the draw and cache counts, with EndFrame marking
 * where a frame ends. Target, fonts and renderer belong to the fixture, so the counts start at
 * zero in each test.
 */
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

using testing::SoftwareTarget;

// Lets a text be compared with its wrapped lines even if a break swallowed a space. Only the plain
// space is erased.
std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

class TextRendererTest : public ::testing::Test {
 protected:
  // Draws the text as its box would be at the target's top-left: its inked part where it lies in
  // the box, which it must not leave.
  void DrawAt00(const TextTexture* drawn, glm::ivec2 box) {
    // Keeps a null from being dereferenced below. The assertion leaves only this helper; the
    // calling test goes on.
    ASSERT_NE(drawn, nullptr);
    const SDL_Rect& part = drawn->Part;
    EXPECT_TRUE(part.x >= 0 && part.y >= 0 && part.x + part.w <= box.x && part.y + part.h <= box.y)
        << part.x << "," << part.y << " " << part.w << "x" << part.h;
    int width = 0, height = 0;
    SDL_QueryTexture(drawn->Texture.get(), nullptr, nullptr, &width, &height);
    // With the texture exactly as large as Part, the copy below is one to one, and no scaling
    // distorts the pixel counts.
    EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(part.w, part.h));
    SDL_RenderCopy(&_target.Renderer(), drawn->Texture.get(), nullptr, &part);
  }

  // Smallest rectangle around the drawn pixels: min x, min y, max x, max y.
  glm::ivec4 DrawnBounds() {
    // Starts inside out, so the first drawn pixel sets all four sides. If nothing was drawn it
    // stays (400, 200, -1, -1). The count itself is dropped; Count serves only to visit the
    // pixels.
    glm::ivec4 bounds(_target.Width(), _target.Height(), -1, -1);
    _target.Count([&](int x, int y, SDL_Color colour) {
      if (_target.IsBackground(colour)) return false;
      bounds = {std::min(bounds.x, x), std::min(bounds.y, y), std::max(bounds.z, x),
                std::max(bounds.w, y)};
      return true;
    });
    return bounds;
  }

  // Members are built in this order and destroyed in reverse: the text renderer uses the target's
  // renderer and the fonts, so it comes last.
  SoftwareTarget _target{400, 200};
  FontLibrary _fonts;
  TextRenderer _text{_target.Renderer(), _fonts, 3};
};

TEST_F(TextRendererTest, DrawsHangulGlyphs) {
  TextStyle style;
  style.PixelSize = 32;
  const glm::ivec2 box{300, 60};
  DrawAt00(_text.Render("안녕하세요", style, box), box);
  const int drawn = _target.CountDrawn();
  // The limits are 500 and 300 * 60 / 2 = 9000 pixels: more than a few stray dots, less than a box
  // filled solid.
  EXPECT_GT(drawn, 500);
  EXPECT_LT(drawn, box.x * box.y / 2);
  const glm::ivec4 bounds = DrawnBounds();
  EXPECT_LT(bounds.z, box.x);
  EXPECT_LT(bounds.w, box.y);
}

TEST_F(TextRendererTest, TheBoldFaceInksClearlyMoreThanTheRegular) {
  // With one file for both faces the test would compare a face with itself, so it is skipped.
  if (_fonts.BoldFontFile() == _fonts.DefaultFontFile())
    GTEST_SKIP() << "no heavier weight beside " << _fonts.DefaultFontFile();
  TextStyle style;
  style.PixelSize = 48;
  const glm::ivec2 box{390, 80};
  DrawAt00(_text.Render("VOIDRIFT", style, box), box);
  const int regular = _target.CountDrawn();
  // Without this the second count would include the regular face's ink.
  _target.Clear();
  style.FontFile = _fonts.BoldFontFile();
  DrawAt00(_text.Render("VOIDRIFT", style, box), box);
  // Asks for over a quarter more ink: if the regular face drew 1000 pixels, the bold one needs at
  // least 1251.
  EXPECT_GT(_target.CountDrawn(), regular * 5 / 4) << "a heavier stroke than the hairline";
}

TEST_F(TextRendererTest, WrappedLinesFitTheWidthAndKeepEveryCharacter) {
  const std::vector<std::string> texts{
      "산소가 바닥나기 전에 소행성대를 빠져나가야 한다. 조종간을 놓지 마라, 우리는 거의 다 왔다.",
      "The oxygen is running low and the asteroid belt is still ahead of us, so hold on tight.",
  };
  TextStyle style;
  style.PixelSize = 24;
  constexpr int kWidth = 220;
  for (const std::string& text : texts) {
    const TextBlock block = _text.Layout(text, style, kWidth);
    EXPECT_GE(block.Lines.size(), 3u) << text;
    for (std::size_t i = 0; i < block.Lines.size(); ++i) {
      EXPECT_LE(block.LineWidths[i], kWidth) << block.Lines[i];
    }
    // Joined without a separator, so a character lost or doubled at a break makes the comparison
    // fail.
    std::string joined;
    for (const std::string& line : block.Lines) joined += line;
    EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(text));
    EXPECT_LE(block.Size.x, kWidth);
  }
}

TEST_F(TextRendererTest, MeasureGrowsWithLinesAndLineSpacing) {
  TextStyle style;
  const glm::ivec2 one = _text.Measure("가나다", style, 0);
  const glm::ivec2 two = _text.Measure("가나다\n가", style, 0);
  // The second line is the shorter one, so the block stays as wide as the first.
  EXPECT_EQ(two.x, one.x);
  const int lineHeight = _text.Layout("가", style, 0).LineHeight;
  EXPECT_EQ(two.y, one.y + lineHeight);
  // Spacing scales the step between lines, not the height of the first: the second line now adds
  // two line heights instead of one.
  style.LineSpacing = 2.0f;
  EXPECT_EQ(_text.Measure("가나다\n가", style, 0).y, one.y + 2 * lineHeight);
  style.LineSpacing = -1.0f;  // lines never climb above the first
  EXPECT_EQ(_text.Measure("가나다\n가", style, 0).y, one.y);
}

struct AlignCase {
  HorizontalAlign Horizontal;
  VerticalAlign Vertical;
  // Where the drawn pixels' centre should be, as a fraction of the box.
  glm::vec2 Centre;
};

TEST_F(TextRendererTest, AlignsWithinTheBox) {
  const std::vector<AlignCase> cases{
      {HorizontalAlign::Left, VerticalAlign::Top, {0.0f, 0.0f}},
      {HorizontalAlign::Centre, VerticalAlign::Middle, {0.5f, 0.5f}},
      {HorizontalAlign::Right, VerticalAlign::Bottom, {1.0f, 1.0f}},
  };
  const glm::ivec2 box{400, 200};
  for (const AlignCase& c : cases) {
    TextStyle style;
    style.Horizontal = c.Horizontal;
    style.Vertical = c.Vertical;
    _target.Clear();
    DrawAt00(_text.Render("가운데", style, box), box);
    const glm::ivec4 bounds = DrawnBounds();
    const glm::vec2 size(bounds.z - bounds.x, bounds.w - bounds.y);
    // Sums of opposite edges, which is twice the centre; they are halved in the checks.
    const glm::vec2 centre(bounds.x + bounds.z, bounds.y + bounds.w);
    // The text's centre can reach from half its own size to box minus half its size.
    const glm::vec2 expected = size * 0.5f + (glm::vec2(box) - size) * c.Centre;
    // For ink 100 pixels wide in the 400 wide box the expected centre is 50 at the left, 200 in
    // the middle and 350 at the right. The slack is there because ink rarely fills a glyph's
    // advance or the line's height.
    EXPECT_NEAR(centre.x * 0.5f, expected.x, 8.0f) << static_cast<int>(c.Horizontal);
    EXPECT_NEAR(centre.y * 0.5f, expected.y, 12.0f) << static_cast<int>(c.Vertical);
  }
}

TEST_F(TextRendererTest, DrawsInTheRequestedColour) {
  TextStyle style;
  style.PixelSize = 40;
  style.Colour = {255, 0, 0, 255};
  const glm::ivec2 box{200, 60};
  DrawAt00(_text.Render("가", style, box), box);
  const int red =
      _target.Count([](int, int, SDL_Color c) { return c.r > 200 && c.g < 40 && c.b < 40; });
  // Smoothed edge pixels may be too dim to count as red above, so this looks only for drawn pixels
  // in which green or blue outweighs red.
  const int other = _target.Count(
      [&](int, int, SDL_Color c) { return !_target.IsBackground(c) && (c.g > c.r || c.b > c.r); });
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
}

TEST_F(TextRendererTest, ReusesTheTextureUntilTheTextChanges) {
  TextStyle style;
  const glm::ivec2 box{300, 50};
  const TextTexture* first = _text.Render("산소 80%", style, box);
  _text.EndFrame();
  // The same pointer in the next frame, with the draw count still at 1, shows that the texture was
  // reused.
  EXPECT_EQ(_text.Render("산소 80%", style, box), first);
  EXPECT_EQ(_text.DrawCount(), 1u);

  const TextTexture* changed = _text.Render("산소 79%", style, box);
  EXPECT_NE(changed, first);
  EXPECT_EQ(_text.DrawCount(), 2u);

  style.Colour = {255, 0, 0, 255};
  // Colour and box size also tell cached texts apart: the new colour and then the box one pixel
  // wider are each drawn anew, taking the count from 2 to 4.
  EXPECT_NE(_text.Render("산소 79%", style, box), changed);
  EXPECT_NE(_text.Render("산소 79%", style, {301, 50}), changed);
  EXPECT_EQ(_text.DrawCount(), 4u);
}

TEST_F(TextRendererTest, ForgetsTextsUnusedForSomeFrames) {
  TextStyle style;
  const glm::ivec2 box{200, 50};
  _text.Render("keep", style, box);
  _text.Render("drop", style, box);
  // "drop" is used only before the first EndFrame and then sits out three whole frames, while
  // "keep" is asked for in each.
  for (int frame = 0; frame < 4; ++frame) {
    _text.Render("keep", style, box);
    _text.EndFrame();
  }
  EXPECT_EQ(_text.CachedCount(), 1u);
  _text.Render("keep", style, box);
  // One draw for each text: "keep" stayed cached throughout.
  EXPECT_EQ(_text.DrawCount(), 2u);
}

TEST_F(TextRendererTest, OnlyTheInkedPartOfTheBoxBecomesATexture) {
  TextStyle style;
  style.PixelSize = 40;
  style.Horizontal = HorizontalAlign::Centre;
  style.Vertical = VerticalAlign::Middle;
  const glm::ivec2 box{400, 200};
  const TextTexture* drawn = _text.Render("가", style, box);
  DrawAt00(drawn, box);
  // The texture is the drawn pixels' own bounds, no wider.
  const glm::ivec4 bounds = DrawnBounds();
  // Bounds include their last pixel while Part holds a size, hence the - 1: a part at x = 180 that
  // is 40 wide ends at pixel 219.
  EXPECT_EQ(bounds, glm::ivec4(drawn->Part.x, drawn->Part.y, drawn->Part.x + drawn->Part.w - 1,
                               drawn->Part.y + drawn->Part.h - 1));
  EXPECT_LT(drawn->Part.w * drawn->Part.h, box.x * box.y / 20);

  // A text that inks nothing has nothing to draw, and is not laid out again the next frame.
  EXPECT_EQ(_text.Render("   ", style, box), nullptr);
  _text.EndFrame();
  EXPECT_EQ(_text.Render("   ", style, box), nullptr);
  // One draw for the glyph and one for the blank text, whose second request added none.
  EXPECT_EQ(_text.DrawCount(), 2u);
}

TEST_F(TextRendererTest, EmptyBoxDrawsNothing) {
  // One side of zero is enough for an empty box, and the request is turned away without counting
  // as a draw.
  EXPECT_EQ(_text.Render("가", TextStyle{}, {0, 40}), nullptr);
  EXPECT_EQ(_text.DrawCount(), 0u);
}

}  // namespace
}  // namespace engine
