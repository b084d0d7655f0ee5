#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// In frame 2, from inside the frame loop: a new object, the reused one (as often as asked),
// another new one.
class Reuser : public Component {
 public:
  Reuser(Journal& journal, GameObject& reused, int times)
      : _journal(journal), _reused(reused.AsRef()), _times(times) {}
  void OnFrame(float) override {
    if (GetRuntime().Time().Frame != 2) return;
    Scene& scene = GetRuntime().GetScene();
    scene.CreateObject("A").AddComponent<Recorder>(_journal, "A");
    for (int i = 0; i < _times; ++i) scene.Reuse(*_reused);
    scene.CreateObject("C").AddComponent<Recorder>(_journal, "C");
  }

 private:
  Journal& _journal;
  Ref<GameObject> _reused;
  int _times;
};

struct ReuseCase {
  const char* Name;
  bool HiddenBefore;  // finished and hidden, as a pool keeps it, or still running
  int Times;
};

class ReuseOrderTest : public CoreTest, public ::testing::WithParamInterface<ReuseCase> {};

// The reused object first-runs between the objects made just before and after it, as a new
// copy made there would; it keeps its older place in the frame loop, runs no frame before its
// first run and never two in one frame.
TEST_P(ReuseOrderTest, FirstRunsInTheOrderItWasQueuedAndFramesOnceInItsPlace) {
  const ReuseCase& c = GetParam();
  GameObject& reused = scene.CreateObject("R");
  // After the reuser in the frame loop: a frame left running would show in frame 2.
  scene.CreateObject("Reuser").AddComponent<Reuser>(journal, reused, c.Times);
  AddRecorder(reused, "R");
  AddRecorder(scene.CreateObject("Rc", &reused), "Rc");
  Step();
  if (c.HiddenBefore) reused.SetActive(false);
  journal.clear();
  Step(3);
  Journal expected{"2 A create"};
  for (int i = 0; i < c.Times; ++i) expected.insert(expected.end(), {"2 R reuse", "2 Rc reuse"});
  expected.insert(expected.end(),
                  {"2 C create", "3 A first-run", "3 R first-run", "3 Rc first-run",
                   "3 C first-run", "3 R frame", "3 Rc frame", "3 A frame", "3 C frame",
                   "4 R frame", "4 Rc frame", "4 A frame", "4 C frame"});
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(reused.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Reuse, ReuseOrderTest,
                         ::testing::Values(ReuseCase{"Hidden", true, 1},
                                           ReuseCase{"StillRunning", false, 1},
                                           ReuseCase{"TwiceInOneFrame", true, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

using ReuseTest = CoreTest;

TEST_F(ReuseTest, AComponentDestroyedWhileQueuedNeverRunsAgain) {
  struct Case {
    const char* Destroyed;
    void (*Destroy)(Scene&, GameObject&);
  };
  const Case cases[] = {
      {"the component", [](Scene& s, GameObject& o) { s.DestroyNow(*o.Components().front()); }},
      {"the object", [](Scene& s, GameObject& o) { s.DestroyNow(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Destroyed);
    GameObject& object = scene.CreateObject("R");
    AddRecorder(object, "R");
    AddRecorder(scene.CreateObject("Other"), "O");
    Step();
    object.SetActive(false);
    journal.clear();
    scene.Reuse(object);
    c.Destroy(scene, object);
    Step(2);
    const std::string now = std::to_string(Frame() - 2);
    const std::string next = std::to_string(Frame() - 1);
    EXPECT_EQ(journal, (Journal{now + " R reuse", now + " R destroy", next + " O frame",
                                std::to_string(Frame()) + " O frame"}));
    scene.DestroyAll();
    journal.clear();
  }
}

// Hidden, not destroyed, at the end of the frame a destruction would come in; then it waits to
// be used again.
TEST_F(ReuseTest, HideAfterHidesWhereDestroyAfterWouldDestroy) {
  GameObject& hidden = scene.CreateObject("Hidden");
  GameObject& destroyed = scene.CreateObject("Destroyed");
  const Ref<GameObject> destroyedRef = destroyed.AsRef();
  AddRecorder(hidden, "H");
  scene.HideAfter(hidden, 2 * kDt);
  scene.DestroyAfter(destroyed, 2 * kDt);
  Step();
  EXPECT_TRUE(hidden.ActiveSelf());
  Step();
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_TRUE(hidden.IsAlive());
  EXPECT_FALSE(destroyedRef);
  Step(2);
  EXPECT_EQ(journal, (Journal{"0 H create", "1 H first-run", "1 H frame", "2 H frame"}));
  scene.Reuse(hidden);
  Step();
  EXPECT_EQ(journal.back(), "5 H frame");
  EXPECT_EQ(journal[journal.size() - 2], "5 H first-run");
}

}  // namespace
}  // namespace engine::test
