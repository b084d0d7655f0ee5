/*
 * Checks the transform hierarchy, the searches over objects and components, and the conversion
 * between Euler angles and quaternions. The hierarchy tests build small trees in the fixture's
 * scene, write locals or world poses, and compare what is read back with known values or with a
 * matrix composed afresh from the locals. The search tests rely on the order in which objects are
 * created, since results are expected depth first. The conversion tests need no scene. Comparisons
 * of vectors and rotations go through two helpers that allow a small rounding error.
 */
#include "engine/core/Transform.h"

#include <functional>
#include <string>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, kTolerance)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// The same rotation whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle between the two
  // rotations, so 1 or -1 means no angle is left between them.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kTolerance);
}

using TransformTest = CoreTest;

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 30, 90});
  parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
  GameObject& child = scene.CreateObject("Child");
  Transform& t = child.GetTransform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalEulerAngles({10, 20, 30});
  // Taken while the child has no parent, so this is both its local and its world rotation, and the
  // value that reparenting has to preserve.
  const glm::quat rotation = t.Rotation();

  t.SetParent(&parent.GetTransform());
  ExpectNear(t.Position(), {1, 2, 3});
  ExpectSameRotation(t.Rotation(), rotation);
  // The parent is scaled by 2, so the child's local scale has to become 0.5 for the world scale to
  // stay 1.
  ExpectNear(t.LossyScale(), glm::vec3(1.0f));
  EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);

  t.SetParent(nullptr);
  ExpectNear(t.Position(), {1, 2, 3});
  ExpectSameRotation(t.Rotation(), rotation);

  // With false the locals stay as they are and the world pose changes instead: (1, 2, 3) is now
  // read in the parent's turned and scaled space.
  t.SetParent(&parent.GetTransform(), false);
  ExpectNear(t.LocalPosition(), {1, 2, 3});
  // The child already hangs below this parent, so the call would close a loop. It has to throw,
  // since a walk up the parents would otherwise never reach a root.
  EXPECT_THROW(parent.GetTransform().SetParent(&t), std::invalid_argument);
}

// World matrices are kept between reads: after any write to an object or above it, what is read
// is what the locals compose to now.
struct WorldWrite {
  const char* Name;
  std::function<void(Transform& grandparent, Transform& parent, Transform& child,
                     Transform& elsewhere)>
      Write;
};

// Takes the scene from the fixture and the write to try from the parameter, so each kind of write
// runs on a freshly built tree.
class WorldCacheTest : public TransformTest, public testing::WithParamInterface<WorldWrite> {};

// The reference the kept matrices are compared with. It recurses up to the root and multiplies on
// the way back, so it depends on the locals alone. A point is scaled first, then rotated, then
// moved, and the parent's matrix is applied last.
glm::mat4 Composed(const Transform& transform) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                          glm::mat4_cast(transform.LocalRotation()) *
                          glm::scale(glm::mat4(1.0f), transform.LocalScale());
  return transform.Parent() ? Composed(*transform.Parent()) * local : local;
}

TEST_P(WorldCacheTest, AWriteAnywhereAboveIsSeenByTheNextRead) {
  Transform& grandparent = scene.CreateObject("Grandparent").GetTransform();
  Transform& parent = scene.CreateObject("Parent", &grandparent.GetGameObject()).GetTransform();
  Transform& child = scene.CreateObject("Child", &parent.GetGameObject()).GetTransform();
  Transform& elsewhere = scene.CreateObject("Elsewhere").GetTransform();
  grandparent.SetLocalPosition({1, 2, 3});
  parent.SetLocalEulerAngles({0, 0, 30});
  child.SetLocalPosition({4, 0, 0});
  elsewhere.SetLocalScale(glm::vec3(3.0f));
  // These two reads come before the write on purpose: they give the transform a chance to keep
  // world values that the write must then make stale. Without them the first read after the write
  // would compute everything anew and the test would prove little.
  const glm::vec3 before = child.Position();
  (void)child.LocalToWorld();
  GetParam().Write(grandparent, parent, child, elsewhere);
  const glm::mat4 expected = Composed(child);
  for (int column = 0; column < 4; ++column)
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(child.LocalToWorld()[column], expected[column], kTolerance)))
        << "column " << column;
  // The fourth column of the matrix holds the translation, which is the world position.
  ExpectNear(child.Position(), glm::vec3(expected[3]));
  // Guards the test itself: a write that left the child where it was could pass with stale values.
  // The child starts at (1, 2, 3) plus (4, 0, 0) turned by 30 degrees, about (4.46, 4, 3).
  EXPECT_NE(child.Position(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WorldCacheTest,
    testing::Values(WorldWrite{"OwnPosition",
                               [](Transform&, Transform&, Transform& c, Transform&) {
                                 c.SetLocalPosition({0, 5, 0});
                               }},
                    WorldWrite{"ParentRotation",
                               [](Transform&, Transform& p, Transform&, Transform&) {
                                 p.SetLocalEulerAngles({0, 0, 120});
                               }},
                    WorldWrite{"GrandparentScale",
                               [](Transform& g, Transform&, Transform&, Transform&) {
                                 // Doubles the child's offset from the grandparent: about (3.46,
                                 // 2, 0) becomes (6.93, 4, 0), which puts the child at (7.93, 6,
                                 // 3).
                                 g.SetLocalScale({2, 2, 2});
                               }},
                    WorldWrite{"GrandparentWorldPosition",
                               [](Transform& g, Transform&, Transform&, Transform&) {
                                 g.SetPosition({-7, 0, 0});
                               }},
                    WorldWrite{"ParentMovedUnderAnotherKeepingItsLocals",
                               [](Transform&, Transform& p, Transform&, Transform& e) {
                                 // The new parent is scaled by 3 and the grandparent's offset no
                                 // longer counts, so the child lands at about (10.39, 6, 0).
                                 p.SetParent(&e, false);
                               }},
                    WorldWrite{"ChildPlacedInTheWorldAfterItsParentMoved",
                               [](Transform&, Transform& p, Transform& c, Transform&) {
                                 p.SetLocalPosition({0, 0, 9});
                                 // Placing the child in the world means working out its local
                                 // position from the parent's pose, which has just changed. A
                                 // stale parent matrix here would store a wrong local position.
                                 c.SetPosition({8, 8, 8});
                                 c.GetGameObject().GetTransform().SetLocalScale({1, 2, 1});
                               }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TransformTest, FindFollowsSlashPathsAndDescendantsDepthFirst) {
  GameObject& root = scene.CreateObject("Canvas");
  GameObject& panel = scene.CreateObject("Panel", &root);
  GameObject& deepText = scene.CreateObject("Text", &scene.CreateObject("Image", &panel));
  // A search level by level would meet this one first, so the expectations on "Text" below tell
  // the two orders apart.
  scene.CreateObject("Text", &root);  // shallower, but in a later branch
  EXPECT_EQ(root.Find("Panel/Image/Text"), &deepText);
  EXPECT_EQ(scene.FindPath("Canvas/Panel/Image/Text"), &deepText);
  EXPECT_EQ(root.Find("Panel/Missing/Text"), nullptr);
  EXPECT_EQ(scene.FindPath("Elsewhere/Panel"), nullptr);
  EXPECT_EQ(root.FindDescendant("Text"), &deepText);
  EXPECT_EQ(scene.Find("Text"), &deepText);
  EXPECT_EQ(deepText.Path(), "Canvas/Panel/Image/Text");
}

class Marker : public Component {
 public:
  explicit Marker(int id) : Id(id) {}
  int Id;
};
// Derives from Marker so that a search for the base type must find it too, while a search for this
// type must pass over plain markers.
class OtherMarker : public Marker {
 public:
  using Marker::Marker;
};

std::vector<int> Ids(const std::vector<Marker*>& markers) {
  std::vector<int> ids;
  for (const Marker* marker : markers) ids.push_back(marker->Id);
  return ids;
}

TEST_F(TransformTest, ComponentsAreFoundOnBelowAndAcrossTheSceneDepthFirst) {
  GameObject& root = scene.CreateObject("Root");
  root.AddComponent<Marker>(1);
  GameObject& hidden = scene.CreateObject("Hidden", &root);
  // Being inactive must hide neither this object's component nor those below it: ids 2 and 3 are
  // expected in the results.
  hidden.SetActive(false);
  hidden.AddComponent<Marker>(2);
  scene.CreateObject("Deep", &hidden).AddComponent<OtherMarker>(3);
  GameObject& second = scene.CreateObject("Second", &root);
  second.AddComponent<Marker>(4);
  second.AddComponent<Marker>(5);
  // A second root, which the scene-wide search reaches and the search below the first root does
  // not.
  scene.CreateObject("OtherRoot").AddComponent<Marker>(6);

  EXPECT_EQ(Ids(second.GetComponents<Marker>()), (std::vector<int>{4, 5}));
  EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(hidden.GetComponentInChildren<OtherMarker>()->Id, 3);
  EXPECT_EQ(Ids(scene.FindComponents<Marker>()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(scene.FindComponent<OtherMarker>()->Id, 3);
  // Both components on this object are plain markers, and the lookup must not stray to the one on
  // another object.
  EXPECT_EQ(second.GetComponent<OtherMarker>(), nullptr);
}

struct LookCase {
  const char* Name;
  glm::vec3 Target;
};

class LookAtTest : public TransformTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, TurnsPlusZTowardTheTargetWithWorldUp) {
  Transform& t = scene.CreateObject("Camera").GetTransform();
  t.SetPosition({1, 2, 3});
  const glm::vec3 target = GetParam().Target;
  t.LookAt(target);
  ExpectNear(t.Forward(), glm::normalize(target - glm::vec3(1, 2, 3)));
  // A camera that is not rolled has its right axis level, so the y part must be zero. The check on
  // up that follows rules out the upside-down pose, which also has a level right axis.
  EXPECT_NEAR(t.Right().y, 0.0f, kTolerance) << "rolled";
  EXPECT_GT(t.Up().y, 0.0f);
  // Left-handed: right, up and forward are x, y and z.
  ExpectNear(glm::cross(t.Up(), t.Forward()), t.Right());
}

INSTANTIATE_TEST_SUITE_P(Targets, LookAtTest,
                         ::testing::Values(LookCase{"Ahead", {1, 2, 10}},
                                           LookCase{"Behind", {1, 2, -10}},
                                           LookCase{"Right", {9, 2, 3}},
                                           LookCase{"UpAndAside", {4, 6, 8}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The order shows in the results: in the first case, turning about x first would leave +x alone,
// and z would then take it to +y instead of +z.
TEST(EulerTest, ZTurnsFirstThenXThenY) {
  // z 90 takes +x to +y, then x 90 takes +y to +z.
  ExpectNear(EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
  // z 90 takes +x to +y, which y 90 leaves.
  ExpectNear(EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Positive z turns counter-clockwise as the default camera sees it: +x toward +y.
  ExpectNear(EulerToQuat({0, 0, 30}) * glm::vec3(1, 0, 0),
             {std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)), 0});
}

class EulerRoundTripTest : public ::testing::TestWithParam<glm::vec3> {};

// Compares rotations and not angles, because several angle triples can name one rotation. At x 90
// or -90 the y and z turns share an axis, so only their combination can be recovered.
TEST_P(EulerRoundTripTest, AnglesComeBackAsTheSameRotation) {
  const glm::quat rotation = EulerToQuat(GetParam());
  const glm::vec3 angles = QuatToEuler(rotation);
  ExpectSameRotation(EulerToQuat(angles), rotation);
  for (int i = 0; i < 3; ++i) {
    // Angles come back in the range from 0 up to but not including 360, also for negative input.
    EXPECT_GE(angles[i], 0.0f);
    EXPECT_LT(angles[i], 360.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         ::testing::Values(glm::vec3(10, 20, 30), glm::vec3(-45, 170, 5),
                                           glm::vec3(0, 0, 270), glm::vec3(90, 30, 0),
                                           glm::vec3(-90, 0, 45), glm::vec3(89.9f, 200, 300)));

// Here the numbers themselves must match, up to whole turns: -30 reads back as 330 and -90 as 270.
TEST(EulerTest, PlainAnglesReadBackUnchanged) {
  ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30});
  ExpectNear(QuatToEuler(EulerToQuat({-30, 0, -90})), {330, 0, 270});
}

}  // namespace
}  // namespace engine::test
