/*
 * Checks when a component gets its first run and its per-frame callbacks. Recorders write frame
 * number, label and hook into a journal, which is compared as a whole, so a missing, surplus or
 * misplaced call fails. The cases cover a component made in mid-frame, an object hidden by itself
 * or through its parent, and an object shown late.
 */
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Adds a recorder to a new object during its per-frame callback of frame 2.
class Spawner : public Component {
 public:
  explicit Spawner(Journal& journal) : _journal(journal) {}
  void OnFrame(float) override {
    if (GetRuntime().Time().Frame == 2)
      GetRuntime().GetScene().CreateObject("B").AddComponent<Recorder>(_journal, "B");
  }

 private:
  Journal& _journal;
};

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, AComponentCreatedDuringAFrameFirstRunsInTheNext) {
  scene.CreateObject("Spawner").AddComponent<Spawner>(journal);
  Step(3);
  EXPECT_EQ(journal, (Journal{"2 B create", "3 B first-run", "3 B frame"}));
}

struct HiddenCase {
  const char* Name;
  bool HideParent;
};

class HiddenTest : public LifecycleTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTest, AHiddenObjectNeitherFirstRunsNorUpdatesUntilShown) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& object = scene.CreateObject("A", &parent);
  GameObject& hidden = GetParam().HideParent ? parent : object;
  hidden.SetActive(false);
  AddRecorder(object, "A");
  Step(3);
  // Being hidden does not hold back the create hook: it runs as the recorder is added, in frame 0.
  EXPECT_EQ(journal, (Journal{"0 A create"}));
  hidden.SetActive(true);
  Step();
  hidden.SetActive(false);
  Step(2);
  // The object is shown for frame 4 alone, so frames 1 to 3 and 5 to 6 leave no line.
  EXPECT_EQ(journal, (Journal{"0 A create", "4 A first-run", "4 A frame"}));
}

INSTANTIATE_TEST_SUITE_P(Hidden, HiddenTest,
                         ::testing::Values(HiddenCase{"Itself", false},
                                           HiddenCase{"ItsParent", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LifecycleTest, PerFrameCallbacksFollowCreationOrderEvenWhenShownLate) {
  GameObject& early = scene.CreateObject("Early");
  early.SetActive(false);
  AddRecorder(early, "A");
  AddRecorder(scene.CreateObject("Late"), "B");
  Step();
  early.SetActive(true);
  journal.clear();
  Step();
  // B has been running since frame 1, but A was created earlier and so still comes first.
  EXPECT_EQ(journal, (Journal{"2 A first-run", "2 A frame", "2 B frame"}));
}

}  // namespace
}  // namespace engine::test
