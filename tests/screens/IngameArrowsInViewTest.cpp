// The play screen's arrows with the play camera behind the astronaut: a target that shows in the
// view is pointed at from just beside it, one out of view from the edge, as before.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraMath.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiElements.h"
#include "framework/CameraManager.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "playfield/Vincent.h"
#include "screens/ArrowFrame.h"
#include "screens/ArrowPlacement.h"
#include "screens/Ingame.h"
#include "tests/screens/ArrowSight.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::EUnitType;
using Voidrift::UI::Ingame;

// Away from the origin, so an offset from the astronaut and a world position are different
// numbers.
constexpr glm::vec3 kPlayer{12.0f, -7.0f, 0.0f};

class IngameArrowsInViewTest : public ::testing::Test {
 protected:
  IngameArrowsInViewTest() : screen(Instantiate<Ingame>(rt, GameClient::PrefabPath::UI_INGAME)) {
    engine::Scene& scene = rt.Rt.GetScene();
    engine::GameObject& player = scene.CreateObject("MainPlayer");
    player.GetTransform().SetPosition(kPlayer);
    command = &scene.CreateObject("Command");
    engine::GameObject& rigObject = scene.CreateObject("Rig");
    engine::Camera& camera = rigObject.AddComponent<engine::Camera>();
    rig = &rigObject.AddComponent<GameClient::CameraManager>();
    rig->MainCamera = engine::RefTo(camera);
    rig->SetTarget(player.GetTransform());
    rig->Tick(0.0f);  // behind and above the astronaut, as in play
    Player::Vincent& crew = scene.CreateObject("Vincent").AddComponent<Player::Vincent>();
    crew.UnitType = EUnitType::Vincent;
    vincent = &crew;
    screen.Refugees->push_back(engine::RefTo<Player::AbstractRefugee>(crew));
    screen.MainPlayerTr = player.TransformRef();
    screen.CommandTr = command->TransformRef();
    GameClient::EventManager::Instance();
    screen.StartRoutine(screen.OnEnter());
    rt.Frames(2);
  }

  // Where a world point shows on the 1280 x 720 screen, in the arrows' frame (centre origin, y up).
  std::optional<glm::vec2> OnScreen(const glm::vec3& world) const {
    // Pixels count from the top left with y down, so the origin moves to the centre and y is
    // flipped: pixel (960, 180) becomes (320, 180). The result is empty when the view gives no
    // pixel for the point.
    const engine::Transform& eye = rig->GetTransform();
    const engine::CameraView view(eye.Position(), eye.Rotation(), 1280, 720, 60.0f);
    const std::optional<glm::vec2> pixel = view.WorldToPixel(world);
    if (!pixel) return std::nullopt;
    return glm::vec2(pixel->x - 640.0f, 360.0f - pixel->y);
  }

  TestRuntime rt{ScreenSetup()};
  Ingame& screen;
  engine::GameObject* command = nullptr;
  GameClient::CameraManager* rig = nullptr;
  Player::AbstractRefugee* vincent = nullptr;
};

// The arrow's point, and its heading as a unit vector (drawn pointing along its local +y).
struct Pointing {
  glm::vec2 Tip;
  glm::vec2 Heading;
};

Pointing PointingOf(const engine::RectTransform& arrow) {
  // A turn of 0 gives the heading (0, 1), and -90 gives (1, 0), to the right.
  const float angle = glm::radians(arrow.Rotation());
  return {glm::vec2(arrow.GetTransform().LocalPosition()),
          glm::vec2(-std::sin(angle), std::cos(angle))};
}

TEST_F(IngameArrowsInViewTest, ATargetInViewIsPointedAtFromJustBesideItOneOutOfViewFromTheEdge) {
  const struct {
    const char* name;
    glm::vec3 offset;
    bool inView;
  } cases[] = {
      {"up and right", {3, 1.5f, 0}, true},
      {"left and down", {-5, -2, 0}, true},
      {"straight up", {0, 3, 0}, true},
      {"right, near the edge", {9, 0, 0}, true},
      {"far right", {30, 0, 0}, false},
      {"far down", {0, -20, 0}, false},
      {"far up, a little right", {2, 25, 0}, false},
  };
  for (const auto& c : cases) {
    for (engine::GameObject* target : {&vincent->GetGameObject(), command}) {
      SCOPED_TRACE(std::string(c.name) + (target == command ? ", ship" : ", Vincent"));
      // The other target well out of the way.
      for (engine::GameObject* each : {&vincent->GetGameObject(), command})
        each->GetTransform().SetPosition(kPlayer +
                                         (each == target ? c.offset : glm::vec3(0, 80, 0)));
      rt.Frame();
      const engine::RectTransform& arrow =
          target == command ? *screen.WhiteArrow : *screen.GreenArrow;
      ASSERT_TRUE(arrow.GetGameObject().ActiveSelf());
      const std::optional<glm::vec2> seen = OnScreen(kPlayer + c.offset);
      ASSERT_TRUE(seen);
      ASSERT_EQ(std::abs(seen->x) <= 640.0f && std::abs(seen->y) <= 360.0f, c.inView);
      const Pointing pointing = PointingOf(arrow);
      if (!c.inView) {
        const Voidrift::UI::ArrowPlacement edge = Voidrift::UI::PlaceArrow(c.offset);
        EXPECT_NEAR(glm::distance(glm::vec2(edge.Position), pointing.Tip), 0.0f, 1e-3f);
        continue;
      }
      // Inside the box, short of the target, heading straight at it.
      EXPECT_LT(std::abs(pointing.Tip.x), 640.0f);
      EXPECT_LT(std::abs(pointing.Tip.y), 360.0f);
      const glm::vec2 toTarget = *seen - pointing.Tip;
      EXPECT_GT(glm::length(toTarget), 10.0f);
      EXPECT_LT(glm::length(toTarget), 150.0f) << "just beside it";
      EXPECT_NEAR(glm::dot(glm::normalize(toTarget), pointing.Heading), 1.0f, 1e-4f);
    }
  }
}

// A target that shows under the air gauge is pointed at from the edge, as one out of view: an
// arrow beside it would sit on the gauge. Pushed off the gauge, the arrow points at where the
// target shows.
TEST_F(IngameArrowsInViewTest, ATargetThatShowsUnderTheHudIsPointedAtFromTheEdge) {
  command->GetTransform().SetPosition(kPlayer + glm::vec3(0, 80, 0));
  const glm::vec3 offset{-6.6f, 5.0f, 0.0f};
  vincent->GetTransform().SetPosition(kPlayer + offset);
  rt.Frame();
  const std::optional<engine::ResolvedRect> gauge =
      engine::ResolveUiRect(*screen.GetGameObject().Find("Canvas/AirGauge"));
  ASSERT_TRUE(gauge);
  const std::optional<glm::vec2> seen = OnScreen(kPlayer + offset);
  ASSERT_TRUE(seen && engine::Contains(*gauge, *seen)) << "the case must put it under the gauge";
  const engine::RectTransform& arrow = *screen.GreenArrow;
  const Pointing pointing = PointingOf(arrow);
  EXPECT_GT(glm::dot(glm::normalize(*seen - pointing.Tip), pointing.Heading), 0.98f);
  const std::optional<engine::ResolvedRect> drawn = engine::ResolveUiRect(arrow.GetGameObject());
  ASSERT_TRUE(drawn);
  for (const glm::vec2 corner : drawn->CanvasCorners())
    EXPECT_FALSE(engine::Contains(*gauge, corner)) << corner.x << " " << corner.y;
}

TEST_F(IngameArrowsInViewTest, AnArrowGoesBackToTheEdgeWhenItsTargetLeavesTheView) {
  command->GetTransform().SetPosition(kPlayer + glm::vec3(0, 80, 0));
  // Moves the crew member right in half units from 2 to 39.5, far enough for its projection to
  // cross the right edge on the way. The ship stays 80 units up.
  for (float x = 2.0f; x < 40.0f; x += 0.5f) {
    vincent->GetTransform().SetPosition(kPlayer + glm::vec3(x, 0, 0));
    rt.Frame();
    const std::optional<glm::vec2> seen = OnScreen(kPlayer + glm::vec3(x, 0, 0));
    ASSERT_TRUE(seen);
    const Pointing pointing = PointingOf(*screen.GreenArrow);
    SCOPED_TRACE(x);
    if (seen->x <= 640.0f) {
      EXPECT_LT(pointing.Tip.x, seen->x) << "beside the target, on the astronaut's side";
    } else {
      EXPECT_NEAR(pointing.Tip.x, 640.0f, 1e-3f) << "on the edge";
    }
    // Holds on both sides of the switch, so the arrow must not turn as it jumps to the edge.
    EXPECT_NEAR(pointing.Heading.x, 1.0f, 1e-4f) << "pointing right, at the target";
  }
}

// Round the top-left corner the air gauge and the rescue count push an edge arrow aside, down
// the left edge or along the top: wherever it settles, it points at its target from there (a
// member up and to the left of it, or just under the gauge to its right), with its label upright,
// on the screen and off the HUD. Tried on the desktop and on a phone with its notch.
TEST_F(IngameArrowsInViewTest, AnArrowPushedAsideByTheHudStillPointsAtItsTarget) {
  command->GetTransform().SetPosition(kPlayer + glm::vec3(0, 80, 0));
  const struct {
    const char* Name;
    engine::ScreenSize Screen;
  } devices[] = {
      {"desktop 1280x720", {1280, 720, 1.0f, {}}},
      {"phone 844x390 at 3", {2532, 1170, 3.0f, {141, 0, 141, 63}}},
  };
  for (const auto& device : devices) {
    SCOPED_TRACE(device.Name);
    rt.Rt.Screen() = device.Screen;
    rt.Frame();
    const engine::GameObject& indicators = *screen.GetGameObject().Find("Canvas/Indicators");
    const VoidriftTest::LabelBox safe = VoidriftTest::CanvasBox(indicators);
    const glm::vec2 half = (safe.Max - safe.Min) * 0.5f;
    const std::vector<VoidriftTest::LabelBox> hud = {
        VoidriftTest::CanvasBox(*screen.GetGameObject().Find("Canvas/AirGauge")),
        VoidriftTest::CanvasBox(*screen.GetGameObject().Find("Canvas/RescueHud"))};
    int pushed = 0;
    for (float degrees = 95.0f; degrees <= 175.0f; degrees += 5.0f) {
      for (float distance = 5.0f; distance <= 40.0f; distance += 1.0f) {
        const glm::vec3 offset = distance * glm::vec3(std::cos(glm::radians(degrees)),
                                                      std::sin(glm::radians(degrees)), 0);
        vincent->GetTransform().SetPosition(kPlayer + offset);
        rt.Frame();
        const engine::RectTransform& arrow = *screen.GreenArrow;
        const Pointing pointing = PointingOf(arrow);
        const glm::vec2 wanted(Voidrift::UI::PlaceArrow(offset, half).Position);
        const auto frame = Voidrift::UI::ArrowFrame::Of(rt.Rt, *arrow.GetTransform().Parent());
        ASSERT_TRUE(frame);
        const std::optional<glm::vec2> seen = frame->Project(kPlayer + offset);
        // Only an edge arrow moved from its spot, at a target the view can place.
        const bool beside =
            seen && frame->Inside(*seen) && glm::distance(*seen, pointing.Tip) < 150.0f;
        if (!seen || beside || glm::distance(wanted, pointing.Tip) < 1.0f) continue;
        ++pushed;
        SCOPED_TRACE(::testing::Message() << degrees << " degrees, " << distance << " units, tip "
                                          << pointing.Tip.x << " " << pointing.Tip.y);
        EXPECT_GT(glm::dot(glm::normalize(*seen - pointing.Tip), pointing.Heading), 0.98f)
            << "pointing at its target";
        const VoidriftTest::LabelBox shape = VoidriftTest::ArrowShape(arrow.GetGameObject());
        const VoidriftTest::LabelBox ink = VoidriftTest::Ink(rt.Rt, *screen.GreenArrowText);
        EXPECT_TRUE(VoidriftTest::Within(shape, safe));
        EXPECT_TRUE(VoidriftTest::Within(ink, safe));
        for (const VoidriftTest::LabelBox& piece : hud) {
          EXPECT_FALSE(shape.Overlaps(piece));
          EXPECT_FALSE(ink.Overlaps(piece));
        }
        EXPECT_NEAR(screen.GreenArrowText->GetTransform().EulerAngles().z, 0.0f, 1e-3f)
            << "its label upright";
      }
    }
    EXPECT_GT(pushed, 20) << "the cases must push the arrow aside";
  }
}

}  // namespace
}  // namespace ScreensTest
