/*
 * Measures lines of text and draws them into coverage planes, checking sizes against fixed numbers
 * and ink against the measured box. All fonts here share one loaded face and differ only in pixel
 * size. DrawLine writes into a plane that the caller has sized and zeroed beforehand.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SystemFont.h"

namespace engine {
namespace {

// The static loads the font file once, at the first call. Later tests in the same process share
// that face.
std::shared_ptr<const FontFace> Face() {
  static const auto face = std::make_shared<const FontFace>(FindHangulFontFile());
  return face;
}

// Line boxes and widths that the game's layouts were made with (wrapping, alignment, box sizes);
// widths may move by one pixel at a line's end, where ink can reach past the pen.
TEST(FontTest, LinesMeasureAsTheLayoutsWereMade) {
  struct Case {
    int PixelSize;
    int Height;
    int LineSkip;
    std::string Text;
    int Width;
  };
  const std::vector<Case> cases{
      {16, 19, 19, "화면 왼쪽을 누르면", 128},
      {20, 23, 23, "Touch the left half of the screen", 294},
      {24, 28, 28, "표류하는 대원들을 구하라 · Bring the crew home", 525},
      {32, 37, 37, "시작 · START", 178},
      {130, 150, 150, "VOIDRIFT", 563},
  };
  for (const Case& c : cases) {
    const Font font(Face(), c.PixelSize);
    EXPECT_EQ(font.Height(), c.Height) << c.PixelSize;
    EXPECT_EQ(font.LineSkip(), c.LineSkip) << c.PixelSize;
    EXPECT_NEAR(font.MeasureWidth(c.Text), c.Width, 1) << c.Text;
  }
}

TEST(FontTest, InkStaysInsideTheMeasuredBox) {
  const Font font(Face(), 40);
  constexpr int kMargin = 20;
  // Letters such as j and f can reach past their own advance, and leading spaces move the pen
  // without leaving ink. The margin of 20 pixels around the box gives stray ink a place to land
  // where it can be counted.
  for (const std::string text : {"j", "fj", "Wyf", "  A", "구하라", "(가)"}) {
    const int width = font.MeasureWidth(text);
    CoveragePlane plane;
    plane.Size = {width + 2 * kMargin, font.Height() + 2 * kMargin};
    plane.Values.assign(static_cast<std::size_t>(plane.Size.x * plane.Size.y), 0);
    font.DrawLine(text, plane, {kMargin, kMargin});
    int inked = 0, outside = 0;
    for (int y = 0; y < plane.Size.y; ++y) {
      for (int x = 0; x < plane.Size.x; ++x) {
        // Values are stored row by row, so a pixel's index is y times the width plus x.
        if (plane.Values[static_cast<std::size_t>(y * plane.Size.x + x)] == 0) continue;
        ++inked;
        if (x < kMargin || x >= kMargin + width) ++outside;
      }
    }
    EXPECT_GT(inked, 0) << text;
    EXPECT_EQ(outside, 0) << text;
  }
}

TEST(FontTest, OverlappingLinesKeepTheStrongerCoverage) {
  const Font font(Face(), 24);
  CoveragePlane once, twice;
  for (CoveragePlane* plane : {&once, &twice}) {
    plane->Size = {font.MeasureWidth("산소"), font.Height()};
    plane->Values.assign(static_cast<std::size_t>(plane->Size.x * plane->Size.y), 0);
  }
  font.DrawLine("산소", once, {0, 0});
  font.DrawLine("산소", twice, {0, 0});
  font.DrawLine("산소", twice, {0, 0});
  // Drawing the same line again must change nothing: each pixel keeps the larger value. If
  // coverage were added up, a half-covered edge pixel of 100 would become 200.
  EXPECT_EQ(once.Values, twice.Values);
  // Guards against two blank planes passing as equal.
  EXPECT_GT(*std::max_element(once.Values.begin(), once.Values.end()), 200);
}

}  // namespace
}  // namespace engine
