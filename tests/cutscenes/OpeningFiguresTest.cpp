#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "cutscenes/PlayerIntroController.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One figure with a clip per trigger and a three-point path, built in code.
class FigureScene {
 public:
  FigureScene() : Rt(VOIDRIFT_DATA_DIR, 2) {
    engine::InstallStandardSubsystems(Rt);
    engine::Scene& scene = Rt.GetScene();
    engine::GameObject& figure = scene.CreateObject("Figure");
    Body = &scene.CreateObject("Body", &figure);
    Body->GetTransform().SetLocalPosition({1, 5, 0});
    scene.CreateObject("Suit", Body);
    Animator = &Body->AddComponent<engine::Animator>();
    for (const char* trigger : {"Warning", "Fix", "GravityZero"}) {
      engine::AnimationClip clip{trigger, trigger, "Suit", false, {}};
      clip.Keys = {{0.0f, {}, glm::vec3(0.0f), {}}, {0.5f, {}, glm::vec3(0, 0, 30), {}}};
      Animator->Clips.push_back(clip);
    }
    Animator->Bind();
    engine::GameObject& path = scene.CreateObject("Path", &figure);
    for (const glm::vec3& point : Waypoints)
      scene.CreateObject("Point", &path).GetTransform().SetLocalPosition(point);
    auto& controller = figure.AddComponent<PlayerIntroController>();
    controller.playerAnimator = engine::RefTo(*Animator);
    controller.pathGroup = path.TransformRef();
    controller.player = Body->TransformRef();
    Step();
  }

  void Step(bool space = false) {
    engine::InputPump* pump = Rt.Find<engine::InputPump>();
    if (space) pump->Queue({engine::InputEvent::Kind::KeyDown, 0, {}, {}, "space"});
    if (_spaceHeld) pump->Queue({engine::InputEvent::Kind::KeyUp, 0, {}, {}, "space"});
    _spaceHeld = space;
    ++Frame;
    Rt.Step(kFrame);
  }
  // Steps until the trigger is pending; its frame, or -1 within `limit` frames.
  int StepUntilPending(const std::string& trigger, int limit) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (Animator->IsPending(trigger)) return Frame;
    }
    return -1;
  }
  glm::vec3 At() const { return Body->GetTransform().LocalPosition(); }

  const std::vector<glm::vec3> Waypoints = {{2, 4, 0}, {4, 6, 1}, {6, 5, 2}};
  engine::Runtime Rt;
  engine::GameObject* Body = nullptr;
  engine::Animator* Animator = nullptr;
  int Frame = 0;

 private:
  bool _spaceHeld = false;
};

TEST(OpeningFigures, SpaceStartsTheWarningMoveWithItsDropPathAndLaterTriggers) {
  FigureScene s;
  s.Step(true);
  const int pressed = s.Frame;
  EXPECT_TRUE(s.Animator->IsPending("Warning"));
  // The drop of 2 along its own down axis, then one frame along the path.
  EXPECT_LT(glm::distance(s.At(), glm::vec3(1, 3, 0)), 0.2f);
  s.Step();
  EXPECT_EQ(s.Animator->CurrentClip(), "Warning");
  // 3 s on the path (180 frames counted from the press), then Fix, and GravityZero 1 s later.
  const int fix = s.StepUntilPending("Fix", 400);
  EXPECT_EQ(fix, pressed + 180);
  EXPECT_EQ(s.At(), s.Waypoints.back());
  // Facing along the path: +z points along the last stretch.
  const glm::vec3 forward = s.Body->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
  EXPECT_GT(glm::dot(forward, glm::normalize(s.Waypoints[2] - s.Waypoints[1])), 0.8f);
  EXPECT_EQ(s.StepUntilPending("GravityZero", 200), fix + 60);
}

TEST(OpeningFigures, SpaceAgainRestartsTheMoveFromWhereTheFigureIs) {
  FigureScene s;
  s.Step(true);
  for (int i = 0; i < 89; ++i) s.Step();
  const glm::vec3 before = s.At();
  // Mid-path the figure faces along it, so its own down axis is no longer the world's.
  const glm::vec3 down = s.Body->GetTransform().LocalRotation() * glm::vec3(0, -2, 0);
  ASSERT_GT(glm::length(down - glm::vec3(0, -2, 0)), 0.5f);
  s.Step(true);
  const int again = s.Frame;
  EXPECT_LT(glm::distance(s.At(), before + down), 0.2f);
  EXPECT_TRUE(s.Animator->IsPending("Warning"));
  // The first move no longer reports its end; the new one ends 3 s after the second press.
  const int fix = s.StepUntilPending("Fix", 400);
  EXPECT_EQ(fix, again + 180);
  EXPECT_EQ(s.At(), s.Waypoints.back());
}

}  // namespace
