// GetComponent remembers what it found per type; every change to an object's components must
// show in the next answer, however the change comes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Checks that remembered component lookups stay right while components come and go. One table of
// cases drives a loop: build an object, put three questions to it so that the answers are
// remembered, change it, then put the same three questions again. Labels stand for the components,
// so a stale answer shows as a wrong string and a missing component as "none". Two further tests
// follow the search through descendants and a component destroyed in the middle of a frame.
class Marker : public Component {
 public:
  explicit Marker(std::string label) : Label(std::move(label)) {}
  std::string Label;
};

// Gives one component two types to be found under. Adding or destroying it must refresh the
// answers for the base as well as its own.
class SpecialMarker : public Marker {
 public:
  using Marker::Marker;
};

// Turns a null answer into text, so hits and misses compare alike. No marker in a case may be
// labelled "none", or a miss would pass for a hit.
std::string LabelOf(const Marker* marker) {
  return marker ? marker->Label : "none";
}

std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
  std::vector<std::string> labels;
  for (const Marker* marker : markers) labels.push_back(marker->Label);
  return labels;
}

// Goes through GetComponents itself, so a case that calls it twice already depends on a fresh list
// after the first change. It throws when the label is absent, so it never returns a null
// reference.
Marker& MarkerNamed(GameObject& object, const std::string& label) {
  for (Marker* marker : object.GetComponents<Marker>()) {
    if (marker->Label == label) return *marker;
  }
  throw std::logic_error("no marker " + label);
}

struct LookupCase {
  const char* Name;
  // What the object holds when it is first asked.
  std::function<void(GameObject&)> Build;
  // The change made after the answers are remembered.
  std::function<void(Scene&, GameObject&)> Change;
  // Zero for changes that must show at once. The end-of-frame case needs 1, because the
  // destruction comes only when a frame is stepped.
  int FramesStepped;
  std::string First;
  std::vector<std::string> All;
  std::string Special;
};

using ComponentLookupTest = CoreTest;

TEST_F(ComponentLookupTest, AnswersFollowEveryChangeToTheComponents) {
  const auto none = [](GameObject&) {};
  const auto two = [](GameObject& o) {
    o.AddComponent<Marker>("a");
    o.AddComponent<Marker>("b");
  };
  const std::vector<LookupCase> cases{
      {"added after a miss",
       none,
       [](Scene&, GameObject& o) { o.AddComponent<Marker>("a"); },
       0,
       "a",
       {"a"},
       "none"},
      {"added behind a hit",
       two,
       [](Scene&, GameObject& o) { o.AddComponent<Marker>("c"); },
       0,
       "a",
       {"a", "b", "c"},
       "none"},
      {"derived added after the base was missed",
       none,
       [](Scene&, GameObject& o) { o.AddComponent<SpecialMarker>("s"); },
       0,
       "s",
       {"s"},
       "s"},
      {"first of two destroyed now",
       two,
       [](Scene& s, GameObject& o) { s.DestroyNow(MarkerNamed(o, "a")); },
       0,
       "b",
       {"b"},
       "none"},
      {"second of two destroyed now",
       two,
       [](Scene& s, GameObject& o) { s.DestroyNow(MarkerNamed(o, "b")); },
       0,
       "a",
       {"a"},
       "none"},
      {"both destroyed now",
       two,
       [](Scene& s, GameObject& o) {
         s.DestroyNow(MarkerNamed(o, "a"));
         // This second search runs after "a" has gone and must still find "b", so the list is
         // checked between the two destructions too.
         s.DestroyNow(MarkerNamed(o, "b"));
       },
       0,
       "none",
       {},
       "none"},
      {"derived one ahead of the base destroyed",
       [](GameObject& o) {
         // The derived marker comes first, so it answers for both types before the change. Once it
         // goes, the base answer must move on to "a" while the derived answer becomes a miss.
         o.AddComponent<SpecialMarker>("s");
         o.AddComponent<Marker>("a");
       },
       [](Scene& s, GameObject& o) { s.DestroyNow(MarkerNamed(o, "s")); },
       0,
       "a",
       {"a"},
       "none"},
      {"object destroyed now",
       two,
       [](Scene& s, GameObject& o) { s.DestroyNow(o); },
       0,
       "none",
       {},
       "none"},
      {"object destroyed at the end of the frame",
       two,
       [](Scene& s, GameObject& o) { s.DestroyAtEndOfFrame(o); },
       1,
       "none",
       {},
       "none"},
      {"parent destroyed now",
       two,
       [](Scene& s, GameObject& o) { s.DestroyNow(o.GetTransform().Parent()->GetGameObject()); },
       0,
       "none",
       {},
       "none"},
  };
  for (const LookupCase& c : cases) {
    // Each case gets a parent, because the last one reaches its target through the object's
    // transform.
    GameObject& object = scene.CreateObject("Held", &scene.CreateObject("Parent"));
    // Holds the object's memory past its destruction. Several cases destroy the object, and the
    // questions below still go through this reference.
    const auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
    c.Build(object);
    // Asked before the change, so each answer is remembered.
    (void)object.GetComponent<Marker>();
    (void)object.GetComponents<Marker>();
    (void)object.GetComponent<SpecialMarker>();
    c.Change(scene, object);
    Step(c.FramesStepped);
    EXPECT_EQ(LabelOf(object.GetComponent<Marker>()), c.First) << c.Name;
    EXPECT_EQ(Labels(object.GetComponents<Marker>()), c.All) << c.Name;
    EXPECT_EQ(LabelOf(object.GetComponent<SpecialMarker>()), c.Special) << c.Name;
    // Leaves nothing of this case in the scene before the next one makes its own "Parent" and
    // "Held".
    scene.DestroyAll();
  }
}

TEST_F(ComponentLookupTest, ChildrenAddedOrDestroyedShowInTheSearchBelow) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& child = scene.CreateObject("Child", &root);
  // Both searches miss first, so an empty answer remembered at the root would show as soon as a
  // descendant gains a marker.
  EXPECT_TRUE(root.GetComponentsInChildren<Marker>().empty());
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  Marker& first = child.AddComponent<Marker>("a");
  scene.CreateObject("Grandchild", &child).AddComponent<Marker>("b");
  // The child's marker is expected ahead of the grandchild's: the order is part of the check.
  EXPECT_EQ(Labels(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"a", "b"}));
  scene.DestroyNow(first);
  // The child has no marker left, so the search must go one level further down to reach "b".
  EXPECT_EQ(LabelOf(root.GetComponentInChildren<Marker>()), "b");
}

TEST_F(ComponentLookupTest, AComponentDestroyedDuringTheFrameIsNotFoundLaterInIt) {
  GameObject& ship = scene.CreateObject("Ship");
  ship.AddComponent<Marker>("engine");
  ship.AddComponent<Marker>("spare");
  std::string seen;
  // Destroys the first marker in its own frame, then asks again, as a collision handler would.
  class Breaker : public Component {
   public:
    explicit Breaker(std::string& seen) : _seen(seen) {}
    void OnFrame(float) override {
      Marker* found = GetGameObject().GetComponent<Marker>();
      GetRuntime().GetScene().DestroyNow(*found);
      _seen = LabelOf(GetGameObject().GetComponent<Marker>());
    }

   private:
    std::string& _seen;
  };
  ship.AddComponent<Breaker>(seen);
  // One frame only: a second would find and destroy the spare as well, leaving "none" in the
  // string.
  Step();
  EXPECT_EQ(seen, "spare");
}

}  // namespace
}  // namespace engine::test
