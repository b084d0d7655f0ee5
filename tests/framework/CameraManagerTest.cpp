/*
 * Checks how the camera rig follows a target and how a scene can take it over and hand it back.
 * Each case gets a fresh runtime with one object that carries both the camera and the rig, and a
 * target at (3, 5, 0). A case places the rig by hand or gives it a target, calls Tick, Reset or
 * RestoreDefaults itself, then compares the outcome.
 */
#include "framework/CameraManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/framework/GameTest.h"

namespace {

using GameClient::CameraManager;

// Each axis must agree within 1e-4, since positions and directions that went through rotation
// maths rarely match bit for bit.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class CameraManagerTest : public ::testing::Test {
 public:
  CameraManagerTest() {
    engine::GameObject& rig = _test.Rt.GetScene().CreateObject("Rig");
    _camera = &rig.AddComponent<engine::Camera>();
    _rig = &rig.AddComponent<CameraManager>();
    _rig->MainCamera = engine::RefTo(*_camera);
    _target = &_test.Rt.GetScene().CreateObject("Target");
    _target->GetTransform().SetPosition({3, 5, 0});
  }

  VoidriftTest::TestRuntime _test{VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR)};
  // These three point at objects owned by the scene inside _test, so they are valid only until
  // that scene destroys them.
  engine::Camera* _camera;
  CameraManager* _rig;
  engine::GameObject* _target;
};

// Code that reaches the rig through Instance() after it is gone gets none, not a freed one.
TEST_F(CameraManagerTest, TheInstanceIsTheRigUntilItIsDestroyed) {
  EXPECT_EQ(CameraManager::Instance(), _rig);
  _test.Rt.GetScene().DestroyNow(_rig->GetGameObject());
  EXPECT_EQ(CameraManager::Instance(), nullptr);
}

TEST_F(CameraManagerTest, FollowsFromTenBehindAndFourAboveLookingAtTheTarget) {
  _rig->SetTarget(_target->GetTransform());
  // A tick of zero time already puts the rig in its final place, so the follow does not ease in
  // over time.
  _rig->Tick(0.0f);
  // The target's (3, 5, 0) plus four up and ten back gives (3, 9, -10).
  EXPECT_TRUE(Near(_rig->GetPosition(), {3, 9, -10}));
  const glm::vec3 toTarget = glm::normalize(glm::vec3(3, 5, 0) - glm::vec3(3, 9, -10));
  EXPECT_TRUE(Near(_rig->GetTransform().Forward(), toTarget));
  // A camera rolled upside down would have the same forward direction, so up is checked as well.
  EXPECT_GT(_rig->GetTransform().Up().y, 0.0f);
}

TEST_F(CameraManagerTest, StaysWhereItWasPutWhenFollowingIsOffOrTheTargetIsGone) {
  _rig->SetTarget(_target->GetTransform());
  _rig->SetPosition({7, 7, 7});
  _rig->SetRotation(engine::EulerToQuat({10, 20, 0}));
  _rig->EnableUpdate = false;
  _rig->Tick(0.0f);
  EXPECT_TRUE(Near(_rig->GetPosition(), {7, 7, 7}));

  _rig->EnableUpdate = true;
  _test.Rt.GetScene().DestroyNow(*_target);
  // Following is on again, so only the missing target keeps the rig still.
  _rig->Tick(0.0f);
  EXPECT_TRUE(Near(_rig->GetPosition(), {7, 7, 7}));
  EXPECT_TRUE(Near(_rig->GetTransform().EulerAngles(), {10, 20, 0}));
}

TEST_F(CameraManagerTest, FollowsNothingBeforeATargetIsSet) {
  _rig->SetPosition({1, 2, 3});
  _rig->Tick(0.0f);
  EXPECT_TRUE(Near(_rig->GetPosition(), {1, 2, 3}));
}

// A cutscene's shot (narrow view, still camera, no sky) is undone for the menus, and the rig
// follows its target again.
TEST_F(CameraManagerTest, RestoreDefaultsUndoesACutscenesShot) {
  engine::GameObject& background =
      _test.Rt.GetScene().CreateObject("Background", &_rig->GetGameObject());
  _rig->Background = background.AsRef();
  _rig->SetTarget(_target->GetTransform());
  _rig->SetFov(35.0f);
  _rig->EnableUpdate = false;
  background.SetActive(false);
  _rig->SetPosition({7, 7, 7});

  _rig->RestoreDefaults();
  // This tick moves the rig only if RestoreDefaults turned EnableUpdate back on; otherwise it
  // would stay at (7, 7, 7).
  _rig->Tick(0.0f);
  EXPECT_EQ(_camera->FieldOfView, 60.0f);
  EXPECT_TRUE(background.ActiveSelf());
  EXPECT_TRUE(Near(_rig->GetPosition(), {3, 9, -10}));
}

TEST_F(CameraManagerTest, ResetHidesBothOverlaysAndLeavesTheBackground) {
  engine::Scene& scene = _test.Rt.GetScene();
  engine::GameObject& background = scene.CreateObject("Background", &_rig->GetGameObject());
  engine::GameObject& red = scene.CreateObject("RedFilter", &_rig->GetGameObject());
  engine::GameObject& filter = scene.CreateObject("Filter", &_rig->GetGameObject());
  _rig->Background = background.AsRef();
  _rig->RedFilter = red.AsRef();
  _rig->Filter = filter.AsRef();
  _rig->Reset();
  EXPECT_FALSE(red.ActiveSelf());
  EXPECT_FALSE(filter.ActiveSelf());
  EXPECT_TRUE(background.ActiveSelf());
}

TEST_F(CameraManagerTest, ResetSkipsOverlaysThatAreNotSet) {
  engine::GameObject& filter = _test.Rt.GetScene().CreateObject("Filter");
  _rig->Filter = filter.AsRef();
  // Background and RedFilter are unset here, and Reset must still get to Filter.
  _rig->Reset();
  EXPECT_FALSE(filter.ActiveSelf());
}

}  // namespace
