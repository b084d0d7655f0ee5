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
#include "screens/ArrowPlacement.h"
#include "screens/Ingame.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::EUnitType;
using Voidrift::UI::Ingame;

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
// arrow beside it would sit on the gauge.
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
  EXPECT_NEAR(arrow.Rotation(), Voidrift::UI::PlaceArrow(offset).AngleDegrees, 1e-3f);
  const std::optional<engine::ResolvedRect> drawn = engine::ResolveUiRect(arrow.GetGameObject());
  ASSERT_TRUE(drawn);
  for (const glm::vec2 corner : drawn->CanvasCorners())
    EXPECT_FALSE(engine::Contains(*gauge, corner)) << corner.x << " " << corner.y;
}

TEST_F(IngameArrowsInViewTest, AnArrowGoesBackToTheEdgeWhenItsTargetLeavesTheView) {
  command->GetTransform().SetPosition(kPlayer + glm::vec3(0, 80, 0));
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
    EXPECT_NEAR(pointing.Heading.x, 1.0f, 1e-4f) << "pointing right, at the target";
  }
}

}  // namespace
}  // namespace ScreensTest
