/*
 * Exercises the registry of level objects: objects enter it through AddLevelObject or
 * GeneratePrefab, and ClearScene destroys them and empties it. The fixture supplies a runtime on
 * the fixtures/level folder and a helper that creates and registers in one step. Destruction is
 * checked through Refs, which turn false once their object is gone. The SceneGenerator calls are
 * static and name no runtime, so the last test checks which registry they reach when two runtimes
 * exist.
 */
#include "framework/SceneGenerator.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "framework/PrefabPath.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::SceneGenerator;

class SceneGeneratorTest : public ::testing::Test {
 public:
  engine::Scene& Scene() { return _test.Rt.GetScene(); }
  // The result is a plain reference that dangles once the object is destroyed, so tests take AsRef
  // beforehand when they need to look at it afterwards.
  engine::GameObject& Registered(const std::string& name) {
    engine::GameObject& object = Scene().CreateObject(name);
    SceneGenerator::AddLevelObject(object);
    return object;
  }

  // GoogleTest builds a new fixture object for each test, so each one starts with its own runtime
  // and an empty registry.
  VoidriftTest::TestRuntime _test{
      VoidriftTest::GameSetup(1, std::filesystem::path(VOIDRIFT_TEST_DIR) / "fixtures/level")};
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
  // Lets the 0.01 s delay run out, so that Timed is gone before the clearing starts; the assertion
  // below confirms it.
  _test.Frames(2);
  ASSERT_FALSE(timedRef);
  SceneGenerator::AddLevelObject(state);
  engine::GameObject& holder = Scene().CreateObject("Holder");
  engine::GameObject& moved = Registered("Moved");
  moved.GetTransform().SetParent(&holder.GetTransform());
  engine::GameObject& next = Scene().CreateObject("NextState");
  // Seven entries: State twice, Parent, Child, Early, Timed and Moved. Destroyed objects and
  // duplicates still count at this point, while Holder and NextState were never registered.
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 7u);

  // Taken before the clearing, because the plain references above cannot be used after it.
  const engine::Ref<engine::GameObject> refs[] = {state.AsRef(), parent.AsRef(), child.AsRef(),
                                                  moved.AsRef()};
  SceneGenerator::ClearScene(false);

  for (const auto& ref : refs) EXPECT_FALSE(ref) << "a level object survived";
  EXPECT_TRUE(holder.IsAlive());
  EXPECT_TRUE(next.IsAlive());
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
  // Passing over stale and duplicate entries must not write anything to the log either.
  EXPECT_TRUE(_test.Rt.GetLog().Lines().empty());
}

TEST_F(SceneGeneratorTest, ObjectRegisteredTwiceIsDestroyedOnce) {
  struct Counting : engine::Component {
    // Points at a counter in the test, since the component itself is gone when the count is read.
    // OnDestroy does not check for null, so it has to be set before the clearing.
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

// Thruster puffs are registered every frame and gone a moment later: in a long state the
// registry must follow what is alive, not everything ever made.
TEST_F(SceneGeneratorTest, ShortLivedObjectsDoNotPileUpInTheRegistry) {
  engine::GameObject& state = Registered("State");
  std::size_t mostEntries = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    Scene().DestroyAfter(Registered("Puff"), 0.05f);
    _test.Frames(1);
    // Tracks the peak, not the final count, so a registry that grew large and shrank later would
    // fail too. Without any pruning it would reach 2001: State and 2000 puffs. The bound of 100
    // leaves room for pruning now and then instead of every frame.
    mostEntries = std::max(mostEntries, SceneGenerator::LevelObjectCount());
  }
  // About four puffs are alive at a time.
  EXPECT_LT(mostEntries, 100u);
  // State was registered before all the puffs and Lasting after them; both must still be
  // destroyed, which shows that pruning loses no living entry.
  engine::GameObject& lasting = Registered("Lasting");
  const engine::Ref<engine::GameObject> refs[] = {state.AsRef(), lasting.AsRef()};
  SceneGenerator::ClearScene(false);
  for (const auto& ref : refs) EXPECT_FALSE(ref) << "a level object survived";
}

// Registering from a destroy hook while the registry is cleared: many entries at once, so that
// the registry would tidy itself up in the middle of the clearing if it were allowed to.
TEST_F(SceneGeneratorTest, ObjectsRegisteredWhileClearingAreClearedToo) {
  struct Spawning : engine::Component {
    std::vector<engine::Ref<engine::GameObject>>* made = nullptr;
    // Runs inside ClearScene, so the registry grows by 300 entries while it is being cleared.
    void OnDestroy() override {
      for (int i = 0; i < 300; ++i) {
        engine::GameObject& object = GetRuntime().GetScene().CreateObject("Late");
        SceneGenerator::AddLevelObject(object);
        made->push_back(object.AsRef());
      }
    }
  };
  std::vector<engine::Ref<engine::GameObject>> made;
  for (int i = 0; i < 40; ++i) Registered("Early");
  Registered("Spawner").AddComponent<Spawning>().made = &made;
  // These 20 are registered after the spawner, so they must still be reached although the registry
  // grows in between. It holds 61 entries before the clearing (40 + 1 + 20), and made ends up with
  // 320 references (20 + 300).
  for (int i = 0; i < 20; ++i) made.push_back(Registered("After").AsRef());
  SceneGenerator::ClearScene(false);
  for (const auto& ref : made) EXPECT_FALSE(ref) << "a level object survived";
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
}

TEST_F(SceneGeneratorTest, GeneratedCopyIsRegisteredWithItsTemplatePlacement) {
  engine::GameObject& crate = SceneGenerator::GeneratePrefab("Prefabs/Crate");
  const engine::Ref<engine::GameObject> crateRef = crate.AsRef();
  EXPECT_EQ(crate.Name(), "Crate");
  EXPECT_EQ(crate.GetTransform().Parent(), nullptr);
  // No position is passed to GeneratePrefab, so this one can only come from the template.
  EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 1u);
  engine::Ref<engine::GameObject> target;
  // This form hands the copy back through the reference given as its second argument.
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

  // The reference still points at the living Crate's camera from the first call, so it reads false
  // only if this call resets it when the copy has no such component of its own.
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
    // While this second runtime exists, the static calls must reach its empty registry. Once it
    // goes out of scope they must reach the first one again, with its single entry intact.
    VoidriftTest::TestRuntime other(VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR));
    EXPECT_EQ(SceneGenerator::LevelObjectCount(), 0u);
  }
  EXPECT_EQ(SceneGenerator::LevelObjectCount(), 1u);
}

}  // namespace
