/*
 * Checks the scene's per-type listing of components, as seen through ForEachOfType. Tests add
 * labelled markers, destroy some by various routes and compare the labels still listed, in order.
 * The listing must hold live components of exactly the requested type, in the order they were
 * added. It must also stay correct when the scene changes during a visit or while an object is
 * being destroyed.
 */
#include <string>
#include <vector>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

class Marker : public Component {
 public:
  // The default label lets SpecialMarker be created without arguments.
  explicit Marker(std::string label = "") : Label(std::move(label)) {}
  std::string Label;
};

// Derives from Marker but is a type of its own: asked for Marker it is not listed.
class SpecialMarker : public Marker {};

class ComponentIndexTest : public CoreTest {
 protected:
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    scene.ForEachOfType<Marker>([&](Marker& marker) { labels.push_back(marker.Label); });
    return labels;
  }
  // Gives the object and its marker the same label, and returns the marker, from which tests reach
  // the object.
  Marker& Add(const std::string& label, GameObject* parent = nullptr) {
    return scene.CreateObject(label, parent).AddComponent<Marker>(label);
  }
};

TEST_F(ComponentIndexTest, ListsLiveComponentsOfExactlyTheTypeInTheOrderAdded) {
  GameObject& parent = scene.CreateObject("parent");
  Add("a");
  Add("b", &parent);
  // Added between "b" and "c", so if derived types were listed its empty label would show up in
  // the middle.
  parent.AddComponent<SpecialMarker>();
  Add("c");
  parent.SetActive(false);  // hidden ones are listed too
  EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b", "c"}));
  int special = 0;
  scene.ForEachOfType<SpecialMarker>([&](SpecialMarker&) { ++special; });
  EXPECT_EQ(special, 1);
}

struct RemovalCase {
  const char* Name;
  // Destroys what is labelled "b" (its object, its parent or the component alone).
  void (*Destroy)(Scene& scene, Marker& b);
  // Steps needed before the destruction has taken effect: 0 for the immediate ways, 1 for the end
  // of the frame, and 10 to outlast the 0.1 s delay.
  int FramesStepped;
};

TEST_F(ComponentIndexTest, EveryWayOfDestroyingTakesAComponentOffTheList) {
  // The cast to Component& in the second case selects the overload that destroys the component
  // alone and leaves its object.
  const std::vector<RemovalCase> cases{
      {"object now", [](Scene& s, Marker& b) { s.DestroyNow(b.GetGameObject()); }, 0},
      {"component alone", [](Scene& s, Marker& b) { s.DestroyNow(static_cast<Component&>(b)); }, 0},
      {"parent now",
       [](Scene& s, Marker& b) { s.DestroyNow(b.GetTransform().Parent()->GetGameObject()); }, 0},
      {"end of frame", [](Scene& s, Marker& b) { s.DestroyAtEndOfFrame(b.GetGameObject()); }, 1},
      {"after a delay", [](Scene& s, Marker& b) { s.DestroyAfter(b.GetGameObject(), 0.1f); }, 10},
  };
  for (const RemovalCase& c : cases) {
    scene.DestroyAll();
    Add("a");
    // The marker gets a parent of its own, so destroying the parent takes "b" along and leaves "a"
    // and "c" alone.
    Marker& b = Add("b", &scene.CreateObject("holder"));
    Add("c");
    c.Destroy(scene, b);
    Step(c.FramesStepped);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "c"})) << c.Name;
  }
}

TEST_F(ComponentIndexTest, ManyRemovalsKeepTheOrderOfTheRest) {
  std::vector<Marker*> markers;
  for (int i = 0; i < 100; ++i) markers.push_back(&Add(std::to_string(i)));
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    // Removes 0, 3, 6 up to 99, which is 34 of the 100, so gaps are spread over the whole list,
    // including both ends.
    if (i % 3 == 0) {
      scene.DestroyNow(markers[static_cast<std::size_t>(i)]->GetGameObject());
    } else {
      expected.push_back(std::to_string(i));
    }
  }
  // Added after the removals, it must go to the end and not fill a gap.
  Add("last");
  expected.push_back("last");
  EXPECT_EQ(Labels(), expected);
}

TEST_F(ComponentIndexTest, DestroyingAndAddingDuringAVisitIsSafe) {
  for (int i = 0; i < 6; ++i) Add(std::to_string(i));
  std::vector<std::string> visited;
  scene.ForEachOfType<Marker>([&](Marker& marker) {
    visited.push_back(marker.Label);
    // Destroys everything after it, and adds one more, on the first visit.
    if (marker.Label != "0") return;
    // A visit inside a visit of the same type: the inner one removes entries the outer one has yet
    // to reach.
    scene.ForEachOfType<Marker>([&](Marker& other) {
      if (&other != &marker) scene.DestroyNow(other.GetGameObject());
    });
    Add("new");
  });
  // The outer visit must skip the five destroyed markers and also leave out "new", which was added
  // after it began.
  EXPECT_EQ(visited, (std::vector<std::string>{"0"}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "new"}));
}

TEST_F(ComponentIndexTest, AComponentAddedToADyingObjectIsNeverListed) {
  class AddsOnDestroy : public Component {
   public:
    // Runs while the object is already being destroyed, so listing this marker would leave an
    // entry for a component about to disappear.
    void OnDestroy() override { GetGameObject().AddComponent<Marker>("late"); }
  };
  GameObject& object = scene.CreateObject("dying");
  object.AddComponent<AddsOnDestroy>();
  scene.DestroyNow(object);
  EXPECT_TRUE(Labels().empty());
}

}  // namespace
}  // namespace engine::test
