/*
 * Checks what destruction does at each of the times the scene offers: at once, at the end of the
 * frame and after a delay. The components add to one counter held by the test, so a hook that is
 * skipped or run twice gives a wrong total, while references taken beforehand show when the
 * objects go. The later tests destroy a component ahead of its object, keep a component's memory
 * past its end, and let a destroy hook add to the object that is dying.
 */
#include <memory>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class Counted : public Component {
 public:
  explicit Counted(int& destroys) : _destroys(destroys) {}
  void OnDestroy() override { ++_destroys; }
  int Answer() const { return 42; }

 private:
  int& _destroys;
};

enum class Way { Now, EndOfFrame, AfterHalfASecond };

struct DestroyCase {
  const char* Name;
  Way How;
  // Frames stepped after the call (made between frames 2 and 3) before the object is gone.
  int FramesUntilGone;
};

class DestroyTest : public CoreTest, public ::testing::WithParamInterface<DestroyCase> {
 protected:
  void Destroy(GameObject& object, Way how) {
    switch (how) {
      case Way::Now:
        scene.DestroyNow(object);
        break;
      case Way::EndOfFrame:
        scene.DestroyAtEndOfFrame(object);
        break;
      case Way::AfterHalfASecond:
        // At the fixed 1/60 s step, 0.5 s is 30 frames, the count the matching case expects.
        scene.DestroyAfter(object, 0.5f);
        break;
    }
  }
};

TEST_P(DestroyTest, TheObjectAndItsChildrenGoOnceAndEveryReferenceTestsAbsent) {
  const DestroyCase& c = GetParam();
  int destroys = 0;
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent);
  GameObject& grandchild = scene.CreateObject("Grandchild", &child);
  // One counted part sits on each of the three levels, so destroying the parent must bring the
  // counter to exactly 3.
  Counted& parentPart = parent.AddComponent<Counted>(destroys);
  child.AddComponent<Counted>(destroys);
  grandchild.AddComponent<Counted>(destroys);
  const Ref<GameObject> parentRef = parent.AsRef();
  const Ref<GameObject> grandchildRef = grandchild.AsRef();
  // Held as the base type, so the check covers a reference whose type is not that of the component
  // itself.
  const Ref<Component> componentRef = RefTo<Component>(parentPart);
  const Ref<Transform> transformRef = grandchild.TransformRef();
  Step(2);

  Destroy(parent, c.How);
  Destroy(parent, c.How);  // twice is harmless
  // Tests the references before each step, so going too early fails. With a count of 0 the loop is
  // skipped, and they must already be absent straight after the call.
  for (int frame = 0; frame < c.FramesUntilGone; ++frame) {
    EXPECT_TRUE(parentRef && grandchildRef && componentRef && transformRef)
        << "gone " << c.FramesUntilGone - frame << " frame(s) early";
    Step();
  }
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(componentRef.Get(), nullptr);
  // Get answers null for an absent target, but going through the arrow throws.
  EXPECT_THROW(grandchildRef->Name(), MissingReferenceError);
  EXPECT_EQ(destroys, 3);
  EXPECT_EQ(scene.Find("Grandchild"), nullptr);
  EXPECT_TRUE(scene.Roots().empty());
  // Forty frames run past the 30 of the delayed case, so a second request still pending would come
  // due here and raise the counter.
  Step(40);
  EXPECT_EQ(destroys, 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyTest,
                         ::testing::Values(DestroyCase{"Now", Way::Now, 0},
                                           DestroyCase{"AtTheEndOfTheFrame", Way::EndOfFrame, 1},
                                           DestroyCase{"AfterHalfASecond", Way::AfterHalfASecond,
                                                       30}),
                         [](const auto& info) { return std::string(info.param.Name); });

using DestroyHooksTest = CoreTest;

TEST_F(DestroyHooksTest, AComponentDestroyedAloneThenWithItsObjectHooksOnce) {
  int destroys = 0;
  GameObject& object = scene.CreateObject("Ship");
  Counted& part = object.AddComponent<Counted>(destroys);
  Counted& other = object.AddComponent<Counted>(destroys);
  scene.DestroyNow(part);
  EXPECT_EQ(object.GetComponent<Counted>(), &other);
  scene.DestroyNow(part);
  scene.DestroyNow(object);
  scene.DestroyNow(object);
  // One hook for the part destroyed alone and one for the other, which goes with the object; the
  // repeated calls add nothing.
  EXPECT_EQ(destroys, 2);
}

TEST_F(DestroyHooksTest, AKeepAliveHandleKeepsADestroyedComponentCallable) {
  int destroys = 0;
  GameObject& object = scene.CreateObject("State");
  const Ref<Counted> ref = RefTo(object.AddComponent<Counted>(destroys));
  // The kept pointer holds memory, not life: after the destruction the reference tests absent
  // while this pointer stays usable.
  const std::shared_ptr<Counted> kept = ref.Keep();
  scene.DestroyNow(object);
  Step(2);
  EXPECT_FALSE(ref);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->IsAlive());
  EXPECT_EQ(kept->Answer(), 42);
  // The owner can still be reached and read through the kept component, though it too is no longer
  // alive.
  EXPECT_EQ(kept->GetGameObject().Name(), "State");
  EXPECT_FALSE(kept->GetGameObject().IsAlive());
}

// Adds a part to its own dying object and parents a newcomer to it, as careless hooks do.
class CarelessOnDestroy : public Component {
 public:
  explicit CarelessOnDestroy(int& destroys) : _destroys(destroys) {}
  void OnDestroy() override {
    // AddComponent still hands back a usable reference here, but the new part is dead from the
    // start.
    Counted& late = GetGameObject().AddComponent<Counted>(_destroys);
    LateWasBornDead = !late.IsAlive();
    GetRuntime().GetScene().CreateObject("Orphan", &GetGameObject());
  }
  bool LateWasBornDead = false;

 private:
  int& _destroys;
};

TEST_F(DestroyHooksTest, ADyingObjectTakesNoNewPartsFromItsHooks) {
  int destroys = 0;
  GameObject& object = scene.CreateObject("Wreck");
  const Ref<CarelessOnDestroy> careless = RefTo(object.AddComponent<CarelessOnDestroy>(destroys));
  // Keeps the component readable after its object has gone, since the flag set in its hook is
  // checked afterwards.
  const std::shared_ptr<CarelessOnDestroy> kept = careless.Keep();
  scene.DestroyNow(object);
  Step(2);
  EXPECT_TRUE(kept->LateWasBornDead);
  // Only the late part could raise this counter, so 0 shows that a part born dead gets no destroy
  // hook either.
  EXPECT_EQ(destroys, 0);
  EXPECT_EQ(scene.Find("Orphan"), nullptr);
  // The hook does two careless things, yet exactly one line is expected in the log.
  ASSERT_EQ(runtime.GetLog().Lines().size(), 1u);
  EXPECT_NE(runtime.GetLog().Lines()[0].find("destroyed"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
