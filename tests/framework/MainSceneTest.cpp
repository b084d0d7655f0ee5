/*
 * Loads Scenes/Main from the game's data folder into a test runtime, then follows the references
 * of the CameraManager singleton to check that each leads to the expected object.
 */
#include <gtest/gtest.h>

#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "tests/framework/GameTest.h"

namespace {

// The first scene as shipped: the client and the camera rig with every reference wired.
TEST(MainSceneTest, HoldsTheClientAndTheWiredCameraRig) {
  VoidriftTest::TestRuntime test(VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR));
  test.Rt.LoadScene("Scenes/Main");
  ASSERT_NE(GameClient::GameClient::Instance(), nullptr);
  GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  ASSERT_NE(rig, nullptr);
  // Asserted rather than expected, because the next line dereferences it.
  ASSERT_TRUE(rig->MainCamera);
  EXPECT_EQ(&rig->MainCamera->GetGameObject(), &rig->GetGameObject())
      << "the rig sits on the object that carries the view";
  EXPECT_TRUE(rig->EnableUpdate);
  const struct {
    // Binds to the rig's own fields without copying, so the table is valid only while the rig
    // lives.
    const engine::Ref<engine::GameObject>& ref;
    const char* name;
    bool active;
  } overlays[] = {{rig->Background, "Background", true},
                  {rig->RedFilter, "RedFilter", false},
                  {rig->Filter, "Filter", true}};
  for (const auto& overlay : overlays) {
    SCOPED_TRACE(overlay.name);
    ASSERT_TRUE(overlay.ref);
    EXPECT_EQ(overlay.ref->Name(), overlay.name);
    // RedFilter is the one expected to be inactive.
    EXPECT_EQ(overlay.ref->ActiveSelf(), overlay.active);
    EXPECT_EQ(overlay.ref->GetTransform().Parent(), &rig->GetTransform());
  }
}

}  // namespace
