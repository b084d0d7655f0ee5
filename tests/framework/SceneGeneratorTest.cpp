#include "framework/SceneGenerator.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "framework/PrefabPath.h"
#include "tests/framework/TestRuntime.h"

namespace {

using GameClient::SceneGenerator;

class SceneGeneratorTest : public ::testing::Test {
 public:
  engine::Scene& Scene() { return _test.Runtime.GetScene(); }
  engine::GameObject& Registered(const std::string& name) {
    engine::GameObject& object = Scene().CreateObject(name);
    SceneGenerator::AddLevelObject(object);
    return object;
  }

  VoidriftTest::TestRuntime _test{std::filesystem::path(VOIDRIFT_TEST_DIR) / "fixtures/level"};
};

TEST_F(SceneGeneratorTest, ClearingAnEmptyRegistryDoesNothing) {
  engine::GameObject& bystander = Scene().CreateObject("Bystander");
  SceneGenerator::ClearScene(false);
  EXPECT_TRUE(bystander.IsAlive());
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
}

// Entries already destroyed (at once, by a timed destruction, as a child of an earlier entry),
// duplicates and an object moved under a parent that is no level object: all are handled, the
// rest is destroyed, the unregistered object survives, the registry ends empty.
TEST_F(SceneGeneratorTest, ClearingPassesOverWhatIsGoneAndDestroysEverythingElse) {
  engine::GameObject& state = Registered("State");
  engine::GameObject& parent = Registered("Parent");
  engine::GameObject& child = Scene().CreateObject("Child", &parent);
  SceneGenerator::AddLevelObject(child);
  engine::GameObject& early = Registered("Early");
  Scene().DestroyNow(early);
  engine::GameObject& timed = Registered("Timed");
  const engine::Ref<engine::GameObject> timedRef = timed.AsRef();
  Scene().DestroyAfter(timed, 0.01f);
  _test.Steps(2);
  ASSERT_FALSE(timedRef);
  SceneGenerator::AddLevelObject(state);
  engine::GameObject& holder = Scene().CreateObject("Holder");
  engine::GameObject& moved = Registered("Moved");
  moved.GetTransform().SetParent(&holder.GetTransform());
  engine::GameObject& next = Scene().CreateObject("NextState");
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 7u);

  const engine::Ref<engine::GameObject> refs[] = {state.AsRef(), parent.AsRef(), child.AsRef(),
                                                  moved.AsRef()};
  SceneGenerator::ClearScene(false);

  for (const auto& ref : refs) EXPECT_FALSE(ref) << "a level object survived";
  EXPECT_TRUE(holder.IsAlive());
  EXPECT_TRUE(next.IsAlive());
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
  EXPECT_TRUE(_test.Runtime.GetLog().Lines().empty());
}

TEST_F(SceneGeneratorTest, ObjectRegisteredTwiceIsDestroyedOnce) {
  struct Counting : engine::Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
  };
  int destroyed = 0;
  engine::GameObject& twice = Registered("Twice");
  twice.AddComponent<Counting>().destroyed = &destroyed;
  SceneGenerator::AddLevelObject(twice);
  SceneGenerator::ClearScene(false);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneGeneratorTest, GeneratedCopyIsRegisteredWithItsTemplatePlacement) {
  engine::GameObject& crate = SceneGenerator::GeneratePrefab("Prefabs/Crate");
  const engine::Ref<engine::GameObject> crateRef = crate.AsRef();
  EXPECT_EQ(crate.Name(), "Crate");
  EXPECT_EQ(crate.GetTransform().Parent(), nullptr);
  EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 1u);
  engine::Ref<engine::GameObject> target;
  SceneGenerator::GeneratePrefab("Prefabs/Plain", target);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->Name(), "Plain");
  SceneGenerator::ClearScene(false);
  EXPECT_FALSE(target);
  EXPECT_FALSE(crateRef);
}

TEST_F(SceneGeneratorTest, ComponentFormTakesTheComponentOfTheCopyItselfOnly) {
  engine::Ref<engine::Camera> camera;
  SceneGenerator::GeneratePrefab("Prefabs/Crate", camera);
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->FieldOfView, 40.0f);
  EXPECT_EQ(camera->GetGameObject().Name(), "Crate");

  SceneGenerator::GeneratePrefab("Prefabs/Plain", camera);
  EXPECT_FALSE(camera) << "the child's component does not count";
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 2u) << "the copy stays registered";
}

TEST_F(SceneGeneratorTest, MissingTemplateFailsAndRegistersNothing) {
  EXPECT_THROW(SceneGenerator::GeneratePrefab(GameClient::PrefabPath::UI_INTRO),
               engine::TemplateError);
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
}

TEST_F(SceneGeneratorTest, RegistryBelongsToItsRuntime) {
  Registered("Here");
  {
    VoidriftTest::TestRuntime other(VOIDRIFT_DATA_DIR);
    EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
  }
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 1u);
}

}  // namespace
