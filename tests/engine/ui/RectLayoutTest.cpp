/*
 * Checks the arithmetic that turns a RectSpec and its parent's ResolvedRect into a placed
 * rectangle. Each test builds specs with Anchored or Stretched, resolves them with ResolveRect
 * starting from CanvasRootRect, and then looks at corners, centre or Contains. Coordinates are
 * canvas units with the origin in the middle and y pointing up, so the 1280 by 720 root runs from
 * (-640, -360) to (640, 360). A child is resolved against its parent's result, so parents have to
 * be resolved first.
 */
#include "engine/ui/RectLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance absorbs float rounding from the sines, cosines and matrix products; what names the
// case in a failure.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

RectSpec Anchored(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
  RectSpec layout;
  // With both anchors on one point the parent's size adds nothing, so SizeDelta is the full size.
  layout.AnchorMin = layout.AnchorMax = anchor;
  layout.Pivot = pivot;
  layout.SizeDelta = size;
  layout.AnchoredPosition = position;
  return layout;
}

// With split anchors the size is the parent's span between them plus SizeDelta, so a negative
// delta acts as a margin: 1280 - 40 = 1240 wide in the margins case.
RectSpec Stretched(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                   glm::vec2 position) {
  RectSpec layout = Anchored(anchorMin, pivot, sizeDelta, position);
  layout.AnchorMax = anchorMax;
  return layout;
}

struct LayoutCase {
  std::string Name;
  RectSpec Spec;
  glm::vec2 Size;
  glm::vec2 BottomLeft;  // canvas units
  glm::vec2 TopRight;
};

// The top-right case, traced: anchor (1, 1) is (640, 360) on the canvas, the offset of -10 puts
// the pivot at (630, 350), and as the pivot is the rect's own top-right corner, its bottom-left
// lies 100 by 50 further in, at (530, 300).
TEST(RectLayoutTest, PlacesElementsOnTheCanvas) {
  const std::vector<LayoutCase> cases{
      {"centred",
       Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 50}),
       {200, 100},
       {0, 0},
       {200, 100}},
      {"top-right corner",
       Anchored({1, 1}, {1, 1}, {100, 50}, {-10, -10}),
       {100, 50},
       {530, 300},
       {630, 350}},
      {"bottom-left pivot",
       Anchored({0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}),
       {100, 100},
       {0, 0},
       {100, 100}},
      {"stretched with margins",
       Stretched({0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}),
       {1240, 700},
       {-620, -350},
       {620, 350}},
      {"bottom bar",
       Stretched({0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}),
       {1280, 80},
       {-640, -350},
       {640, -270}},
      // The reference point slides with the pivot between split anchors.
      {"left half, pivot at its left",
       Stretched({0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}),
       {640, 720},
       {-640, -360},
       {0, 360}},
  };
  const ResolvedRect canvas = CanvasRootRect();
  for (const LayoutCase& c : cases) {
    const ResolvedRect rect = ResolveRect(c.Spec, canvas);
    ExpectNear(rect.Size, c.Size, c.Name + " size");
    // Corners run round the rect from the bottom-left, so 0 and 2 are opposite and together fix an
    // unrotated rect.
    const auto corners = rect.CanvasCorners();
    ExpectNear(corners[0], c.BottomLeft, c.Name + " bottom-left");
    ExpectNear(corners[2], c.TopRight, c.Name + " top-right");
  }
}

TEST(RectLayoutTest, RotatesCounterClockwiseAboutThePivot) {
  const ResolvedRect canvas = CanvasRootRect();
  RectSpec centred = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
  centred.RotationDegrees = 90.0f;
  const ResolvedRect aboutCentre = ResolveRect(centred, canvas);
  // A quarter turn counter-clockwise maps (x, y) to (-y, x), so the corner at (-100, -50) lands on
  // (50, -100). A clockwise turn would give (-50, 100).
  ExpectNear(aboutCentre.CanvasCorners()[0], {50, -100}, "bottom-left after a quarter turn");
  ExpectNear(aboutCentre.CanvasCentre(), {0, 0}, "centre stays on the pivot");

  RectSpec cornerPivot = Anchored({0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0});
  cornerPivot.RotationDegrees = 90.0f;
  const ResolvedRect aboutCorner = ResolveRect(cornerPivot, canvas);
  ExpectNear(aboutCorner.CanvasCorners()[0], {0, 0}, "the pivot does not move");
  // The centre starts at (50, 25) from the pivot and turns to (-25, 50).
  ExpectNear(aboutCorner.CanvasCentre(), {-25, 50}, "the centre swings round the pivot");
}

TEST(RectLayoutTest, ChildFollowsRotatedAndScaledParent) {
  RectSpec parentSpec = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
  parentSpec.RotationDegrees = 90.0f;
  parentSpec.Scale = {2.0f, 2.0f};
  const ResolvedRect parent = ResolveRect(parentSpec, CanvasRootRect());
  // Anchored to the middle of the parent's right edge.
  const ResolvedRect child =
      ResolveRect(Anchored({1, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}), parent);
  // The anchor is (100, 0) from the parent's centre; scale makes it (200, 0) and the quarter turn
  // (0, 200).
  ExpectNear(child.CanvasCentre(), {0, 200}, "right edge of the parent, turned up");
  const auto corners = child.CanvasCorners();
  // Neighbouring corners, so this is the length of one side: 10 units times the parent's scale of
  // 2.
  EXPECT_NEAR(glm::length(corners[1] - corners[0]), 20.0f, 1e-3f) << "parent scale applies";
}

struct HitCase {
  glm::vec2 Point;
  bool Inside;
};

// The points are chosen by their place in the turned rect. (60, 60) lies about 85 along its long
// axis, within the half width of 100, while (-60, 60) lies about 85 along its short axis, beyond
// the half height of 50.
TEST(RectLayoutTest, HitTestHonoursRotation) {
  RectSpec layout = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
  layout.RotationDegrees = 45.0f;
  const ResolvedRect rect = ResolveRect(layout, CanvasRootRect());
  const std::vector<HitCase> cases{
      {{0, 0}, true},
      {{60, 60}, true},  // beyond the unrotated top edge, inside the turned rect
      {{90, 0}, false},  // inside the unrotated rect, outside the turned one
      {{-60, -60}, true},
      {{-60, 60}, false},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(Contains(rect, c.Point), c.Inside) << c.Point.x << "," << c.Point.y;
  }
}

TEST(RectLayoutTest, HitTestHonoursParentScaleAndOffset) {
  RectSpec parentSpec = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {300, 0});
  parentSpec.Scale = {0.5f, 0.5f};
  const ResolvedRect parent = ResolveRect(parentSpec, CanvasRootRect());
  const ResolvedRect button =
      ResolveRect(Stretched({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), parent);
  // The button fills its parent, 100 units scaled by 0.5 around (300, 0), so it covers x from 275
  // to 325 and y from -25 to 25.
  EXPECT_TRUE(Contains(button, {320, 20}));
  // Would be inside if the parent's scale were ignored, as the rect would then reach x = 350.
  EXPECT_FALSE(Contains(button, {340, 0}));
  // Would be inside if the parent's offset were ignored.
  EXPECT_FALSE(Contains(button, {0, 0}));
}

// The tested point is the pivot in both cases, the likeliest place for a collapsed rect to report
// a false hit.
TEST(RectLayoutTest, CollapsedRectsContainNothing) {
  RectSpec zeroScale = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
  // A zero scale gives a matrix with no inverse, so a canvas point can't be mapped back to local
  // space.
  zeroScale.Scale = {0.0f, 1.0f};
  EXPECT_FALSE(Contains(ResolveRect(zeroScale, CanvasRootRect()), {0, 0}));

  // Margins larger than the parent leave a negative size.
  const RectSpec inverted = Stretched({0, 0}, {1, 1}, {0.5f, 0.5f}, {-1400, 0}, {0, 0});
  // The width here is 1280 - 1400 = -120.
  EXPECT_FALSE(Contains(ResolveRect(inverted, CanvasRootRect()), {0, 0}));
}

}  // namespace
}  // namespace engine
