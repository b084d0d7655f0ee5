/*
 * Checks that an element's place on the canvas follows from its object's transform, its rect
 * fields and its parent's rect. The fixture instantiates the arrow template anew for each test,
 * which then changes a transform or field and resolves the rect again. Rects are reached from the
 * canvas down, from a parent's known rect, or through the component's own ResolveIn, and the
 * results are compared with each other. A ResolvedRect is a finished value, so it has to be
 * fetched after the change it is meant to show.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiElements.h"
#include "tests/engine/ui/UiTestSetup.h"

namespace engine {
namespace {

using testing::TestRuntime;
using testing::UiSetup;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() : _hud(_ui.Rt.Instantiate("UI/Arrows")) {}

  // The result of Find is used unchecked, so the path must exist in the template.
  GameObject& Object(const std::string& path) { return *_hud.Find(path); }
  // An object below no canvas has no rect to dereference, so this is for objects inside the hud.
  ResolvedRect RectOf(const std::string& path) { return *ResolveUiRect(Object(path)); }

  // Declared before _hud because members are initialised in this order, and the constructor needs
  // the runtime to instantiate the template.
  TestRuntime _ui{UiSetup()};
  GameObject& _hud;
};

TEST_F(RectTransformTest, MovingAndTurningTheObjectsTransformPlacesTheArrow) {
  struct Case {
    glm::vec3 Position;
    float Angle;
    glm::vec2 Outward;  // where the arrow's local +y points on the canvas
  };
  // A turn by an angle takes local +y to (-sin, cos). For -90 that is (1, 0), and for 135 it is
  // (-0.7071, -0.7071). The z of 5 in the last row must make no difference on the canvas.
  const std::vector<Case> cases = {
      {{640, 0, 0}, -90, {1, 0}},                      // right edge, pointing right
      {{0, 360, 0}, 0, {0, 1}},                        // top edge, pointing up
      {{-640, -360, 5}, 135, {-0.70711f, -0.70711f}},  // bottom-left corner
  };
  for (const Case& test : cases) {
    const std::string what = "angle " + std::to_string(test.Angle);
    // The same arrow is used for each case. Position and angles are set outright, not added to, so
    // nothing carries over from the case before.
    Transform& arrow = Object("Arrows/WhiteArrow").GetTransform();
    arrow.SetLocalPosition(test.Position);
    arrow.SetLocalEulerAngles({0, 0, test.Angle});
    const ResolvedRect rect = RectOf("Arrows/WhiteArrow");
    const glm::vec2 centre = rect.CanvasCentre();
    ExpectNear(centre, {test.Position.x, test.Position.y}, what);
    // Subtracting the centre leaves just the direction, because the arrow's local origin, its
    // pivot, lies at its centre.
    ExpectNear(rect.LocalToCanvasPoint({0, 1}) - centre, test.Outward, what);
    // The tip sits 30 units along the arrow's own up.
    ExpectNear(RectOf("Arrows/WhiteArrow/Tip").CanvasCentre(), centre + 30.0f * test.Outward, what);
    // The angle comes back with the sign it was set with: -90 is not turned into 270.
    EXPECT_NEAR(Object("Arrows/WhiteArrow").GetComponent<RectTransform>()->Rotation(), test.Angle,
                1e-3f);
  }
}

TEST_F(RectTransformTest, TemplateFieldsAreTheTransformsPositionAndRotation) {
  GameObject& gauge = Object("Arrows/Gauge");
  auto& rect = *gauge.GetComponent<RectTransform>();
  ExpectNear(glm::vec2(gauge.GetTransform().LocalPosition()), {100, 50}, "from the template");
  EXPECT_NEAR(gauge.GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);

  gauge.GetTransform().SetLocalPosition({5, 6, 7});
  ExpectNear(rect.AnchoredPosition(), {5, 6}, "read back");
  rect.SetAnchoredPosition({-20, 10});
  // Only x and y are written through the rect. The z of 7 set on the transform has to survive.
  EXPECT_EQ(gauge.GetTransform().LocalPosition(), glm::vec3(-20, 10, 7));

  FieldList fields;
  rect.DescribeFields(fields);
  // Both numbers are exact in binary, so the JSON can be compared without a tolerance.
  EXPECT_EQ(fields.Find("anchoredPosition")->read(), nlohmann::json({-20.0, 10.0}));
  EXPECT_NEAR(fields.Find("rotation")->read().get<float>(), 30.0f, 1e-3f);
}

TEST_F(RectTransformTest, TheTransformsScaleScalesTheRect) {
  GameObject& arrow = Object("Arrows/WhiteArrow");
  arrow.GetTransform().SetLocalScale({2, 0.5f, 1});
  const auto corners = RectOf("Arrows/WhiteArrow").CanvasCorners();
  // The unscaled arrow is 40 by 60 units, so its half size of (20, 30) becomes (40, 15) under a
  // scale of (2, 0.5).
  ExpectNear(corners[0], {-40, -15}, "bottom-left");
  ExpectNear(corners[2], {40, 15}, "top-right");
}

TEST_F(RectTransformTest, ObjectsOffAnyCanvasHaveNoRect) {
  GameObject& loose = _ui.Rt.GetScene().CreateObject("Loose");
  // The object does have a RectTransform, so it is the lack of a canvas above it that leaves it
  // without a rect.
  loose.AddComponent<RectTransform>();
  EXPECT_FALSE(ResolveUiRect(loose));
  ExpectNear(ResolveUiRect(_hud)->Size, {1280, 720}, "the canvas itself");
}

// Compares without tolerance: two routes to the same rect must agree to the last bit, not just
// look alike.
void ExpectSameRect(const ResolvedRect& actual, const ResolvedRect& expected,
                    const std::string& what) {
  EXPECT_EQ(actual.Size, expected.Size) << what;
  EXPECT_EQ(actual.Pivot, expected.Pivot) << what;
  EXPECT_EQ(actual.LocalToCanvas, expected.LocalToCanvas) << what;
}

TEST_F(RectTransformTest, ARectFromItsParentsKnownRectIsTheRectFromTheCanvas) {
  // Turning and moving the arrow gives Tip a parent whose rect is neither upright nor at the
  // origin, so an ignored parent matrix would show.
  Object("Arrows/WhiteArrow").GetTransform().SetLocalEulerAngles({0, 0, 135});
  Object("Arrows/WhiteArrow").GetTransform().SetLocalPosition({-200, 80, 0});
  for (const std::string path :
       {"Arrows", "Arrows/WhiteArrow", "Arrows/WhiteArrow/Tip", "Arrows/Gauge"}) {
    GameObject& object = Object(path);
    const ResolvedRect parent = *ResolveUiRect(object.GetTransform().Parent()->GetGameObject());
    ExpectSameRect(ResolveUiRectBelow(object, parent), RectOf(path), path);
  }
  // A canvas with none above starts its own tree whatever its parent's rect.
  GameObject& holder = _ui.Rt.GetScene().CreateObject("Holder");
  GameObject& screen = _ui.Rt.GetScene().CreateObject("Screen", &holder);
  screen.AddComponent<Canvas>().ReferenceSize = {800, 600};
  // The gauge's rect has nothing to do with this canvas and is passed in to show that it is
  // ignored.
  ExpectSameRect(ResolveUiRectBelow(screen, RectOf("Arrows/Gauge")), *ResolveUiRect(screen),
                 "a canvas below a plain object");
}

TEST_F(RectTransformTest, ALaidOutRectFollowsEveryChangeOfWhatItDependsOn) {
  struct Change {
    const char* Name;
    void (*Make)(RectTransform& rect, ResolvedRect& parent);
  };
  // In the parent's matrix, column 2 holds the translation, so adding 5 to its row 0 moves the
  // parent 5 units to the right.
  const std::vector<Change> changes{
      {"moved",
       [](RectTransform& r, ResolvedRect&) {
         r.SetAnchoredPosition({12, -7});
       }},
      {"turned", [](RectTransform& r, ResolvedRect&) { r.SetRotation(20); }},
      {"scaled",
       [](RectTransform& r, ResolvedRect&) {
         r.GetTransform().SetLocalScale({2, 1, 1});
       }},
      {"anchor min",
       [](RectTransform& r, ResolvedRect&) {
         r.AnchorMin = {0, 0};
       }},
      {"anchor max",
       [](RectTransform& r, ResolvedRect&) {
         r.AnchorMax = {1, 1};
       }},
      {"pivot",
       [](RectTransform& r, ResolvedRect&) {
         r.Pivot = {0, 1};
       }},
      {"size",
       [](RectTransform& r, ResolvedRect&) {
         r.SizeDelta = {30, 40};
       }},
      {"parent moved", [](RectTransform&, ResolvedRect& p) { p.LocalToCanvas[2][0] += 5; }},
      {"parent resized", [](RectTransform&, ResolvedRect& p) { p.Size.x = 600; }},
  };
  // The gauge is not reset between rows, so its changes pile up, while the parent starts again
  // from the root rect. The check still holds because the expected rect is worked out from the
  // gauge's current fields.
  for (const Change& change : changes) {
    GameObject& gauge = Object("Arrows/Gauge");
    auto& rect = *gauge.GetComponent<RectTransform>();
    ResolvedRect parent = CanvasRootRect();
    (void)rect.ResolveIn(parent);
    change.Make(rect, parent);
    // ResolveRect works from the spec and the parent alone, so it cannot be out of date and serves
    // as the measure.
    ExpectSameRect(rect.ResolveIn(parent), ResolveRect(rect.Spec(), parent), change.Name);
  }
}

}  // namespace
}  // namespace engine
