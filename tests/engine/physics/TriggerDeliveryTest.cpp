// Trigger contacts from real overlaps in the physics world, delivered after each step.

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<label> begin|stay <other's tag>" and may act on what it hears.
class Recorder final : public Component {
 public:
  Recorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}
  // May be left empty. A test sets it to change the scene from inside a delivery.
  std::function<void(GameObject& other)> OnBegin;

  void OnTriggerBegin(GameObject& other) override {
    // The line is written before the callback runs, so the begin is in the journal even when the
    // callback destroys this very object.
    Write("begin", other);
    if (OnBegin) OnBegin(other);
  }
  void OnTriggerStay(GameObject& other) override { Write("stay", other); }

 private:
  void Write(const std::string& what, GameObject& other) {
    _journal.push_back(GetGameObject().Name() + "." + _label + " " + what + " " + other.Tag());
  }
  // Shared by all recorders of a test, so the order of its lines is the order of delivery across
  // objects.
  Journal& _journal;
  std::string _label;
};

class TriggerTest : public PhysicsTest {
 protected:
  // Gives back the object it was handed, so it can wrap the call that makes it. Objects that skip
  // it show up in the journal as "Untagged".
  GameObject& Tagged(GameObject& object, const std::string& tag) {
    object.SetTag(tag);
    return object;
  }
  Recorder& Listen(GameObject& object, const std::string& label) {
    return object.AddComponent<Recorder>(journal, label);
  }
  // Empties the journal as it reads it, so each check sees only what came since the one before.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;
};

// The two circles have radius 0.5 and stand 0.8 apart, less than the 1.0 at which they would part.
// The listeners of one object hear in the order they were added, and the object made first comes
// first.
TEST_F(TriggerTest, BeginOnceThenStayEachStepToEveryComponentOfBothInAStableOrder) {
  GameObject& player = Tagged(Ball("Player", {0, 0}), "Player");
  Listen(player, "a");
  Listen(player, "b");
  GameObject& module = Tagged(Ball("Module", {0.8f, 0}, 0.5f, true), "Command");
  module.GetComponent<RigidBody2D>()->Type = BodyType::Static;
  Listen(module, "c");

  Steps(1);
  EXPECT_EQ(Take(),
            (Journal{"Player.a begin Command", "Player.b begin Command", "Module.c begin Player"}));
  // Two steps give two full rounds of stay, one after the other, and no second begin.
  Steps(2);
  EXPECT_EQ(Take(),
            (Journal{"Player.a stay Command", "Player.b stay Command", "Module.c stay Player",
                     "Player.a stay Command", "Player.b stay Command", "Module.c stay Player"}));
  // At a distance of 5 the circles are apart. The recorder hears only begin and stay, so the end
  // of a contact leaves the journal empty.
  module.GetTransform().SetPosition({5, 0, 0});
  Steps(2);
  EXPECT_EQ(Take(), Journal{});
  // Overlapping again is a new contact.
  module.GetTransform().SetPosition({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(Take(),
            (Journal{"Player.a begin Command", "Player.b begin Command", "Module.c begin Player"}));
}

// The sensor reaches 2.0 and the balls 0.5, so balls at -1.2, 0 and 1.2 all overlap it. They stand
// 1.2 apart, more than the 1.0 of two radii, and do not touch one another.
TEST_F(TriggerTest, ContactsOfOneStepComeInTheOrderTheirShapesWereMade) {
  GameObject& sensor = Tagged(Ball("Sensor", {0, 0}, 2.0f, true), "Sensor");
  sensor.GetComponent<RigidBody2D>()->Type = BodyType::Kinematic;
  float x = -1.2f;
  for (const char* name : {"First", "Second", "Third"}) {
    Listen(Tagged(Ball(name, {x, 0}), name), "x");
    x += 1.2f;
  }
  Steps(1);
  EXPECT_EQ(Take(),
            (Journal{"First.x begin Sensor", "Second.x begin Sensor", "Third.x begin Sensor"}));
}

TEST_F(TriggerTest, TwoSolidShapesTouchPhysicallyAndReportNothing) {
  GameObject& ball = Ball("Ball", {0, 0});
  Listen(ball, "x");
  // The edges start 0.5 apart: the centres are 1.5 apart and the radii take 1.0. The ball has to
  // cross that gap within the 50 steps.
  ball.GetComponent<RigidBody2D>()->SetLinearVelocity({3.0f, 0.0f});
  GameObject& rock = Ball("Rock", {1.5f, 0});
  Listen(rock, "y");
  Steps(50);
  EXPECT_EQ(Take(), Journal{});
  // Shows that the two really met. Without it, an empty journal could also mean that the ball
  // never arrived.
  EXPECT_GT(rock.GetTransform().Position().x, 1.6f);  // pushed by the ball
}

// The body sits on Player and its only shape on the child Hull. Hull hears first, then Player as
// the body's owner. The canister has no body component of its own and still takes part, and it
// hears one begin although two objects answer for the other side.
TEST_F(TriggerTest, AShapeOnAChildReportsToItsObjectAndToTheBodysObject) {
  GameObject& player = Tagged(runtime.GetScene().CreateObject("Player"), "Player");
  player.AddComponent<RigidBody2D>();
  Listen(player, "root");
  // Hull gets the same tag as Player, so the canister's line reads the same whichever of the two
  // it is handed.
  GameObject& hull = Tagged(runtime.GetScene().CreateObject("Hull", &player), "Player");
  hull.GetTransform().SetLocalPosition({3, 0, 0});
  hull.AddComponent<CircleCollider2D>();
  Listen(hull, "child");
  GameObject& canister = runtime.GetScene().CreateObject("Canister");
  canister.GetTransform().SetPosition({3.5f, 0, 0});
  canister.AddComponent<BoxCollider2D>().IsTrigger = true;
  Listen(canister, "item");
  Steps(1);
  EXPECT_EQ(Take(), (Journal{"Hull.child begin Untagged", "Player.root begin Untagged",
                             "Canister.item begin Player"}));
}

// A trigger B overlaps both A (made first) and C; A's first listener acts on its begin.
struct DestroyCase {
  std::string Name;
  std::string Victim;
  Journal Expected;
};

// GoogleTest finds this by its name and parameter type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const DestroyCase& c, std::ostream* out) {
  *out << c.Name;
}

class DestroyDuringDeliveryTest : public TriggerTest,
                                  public ::testing::WithParamInterface<DestroyCase> {};

// With radius 0.5 and centres at -0.9, 0 and 0.9, B overlaps A and C by 0.1 each, while A and C
// are 1.8 apart and never meet. One step therefore has two contacts to deliver, A with B and then
// B with C, and the first listener of the first one removes an object.
TEST_P(DestroyDuringDeliveryTest, SkipsWhatIsGoneAndDeliversTheRest) {
  GameObject& a = Tagged(Ball("A", {-0.9f, 0}), "TagA");
  GameObject& b = Tagged(Ball("B", {0, 0}, 0.5f, true), "TagB");
  GameObject& c = Tagged(Ball("C", {0.9f, 0}), "TagC");
  // The object goes while the rest of the step's begins are still waiting, so delivery has to look
  // again at both sides before each call.
  Listen(a, "1").OnBegin = [this, &a, &b](GameObject&) {
    runtime.GetScene().DestroyNow(GetParam().Victim == "A" ? a : b);
  };
  Listen(a, "2");
  Listen(b, "1");
  Listen(c, "1");
  Steps(1);
  // Without B, A's second listener has nothing left to hear of and C's contact is dropped too.
  // Without A, its second listener and B's line about A are skipped, but the contact of B and C is
  // delivered in full.
  EXPECT_EQ(Take(), GetParam().Expected);
  // Later steps must not bring the victim back, neither as a listener nor as the other side of a
  // contact.
  Steps(2);
  for (const std::string& line : Take()) {
    EXPECT_EQ(line.find(GetParam().Victim + "."), std::string::npos) << line;
    EXPECT_EQ(line.find("Tag" + GetParam().Victim), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyDuringDeliveryTest,
                         ::testing::Values(DestroyCase{"TheOther", "B", Journal{"A.1 begin TagB"}},
                                           DestroyCase{"Itself", "A",
                                                       Journal{"A.1 begin TagB", "B.1 begin TagC",
                                                               "C.1 begin TagB"}}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(TriggerTest, BodiesMadeDuringDeliveryJoinTheNextStep) {
  GameObject& player = Tagged(Ball("Player", {0, 0}), "Player");
  GameObject& spawner = Tagged(Ball("Spawner", {0.5f, 0}, 0.5f, true), "Spawner");
  spawner.GetComponent<RigidBody2D>()->Type = BodyType::Static;
  int spawned = 0;
  Listen(player, "p").OnBegin = [&](GameObject& other) {
    // The made trigger also starts a contact with the player. Without this return each begin would
    // make one more object, and the count below would not stay at 1.
    if (other.Tag() != "Spawner") return;
    GameObject& made = Tagged(Ball("Made" + std::to_string(++spawned), {0, 0}, 0.5f, true), "Made");
    Listen(made, "m");
  };
  Steps(1);
  EXPECT_EQ(Take(), (Journal{"Player.p begin Spawner"}));
  // The new trigger lies on the player and 0.5 from the spawner, so it meets both now. The older
  // contact's stay comes before the new begins, and the last line shows that two triggers report
  // each other as well.
  Steps(1);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(world->BodyCount(), 3u);
  EXPECT_EQ(Take(), (Journal{"Player.p stay Spawner", "Player.p begin Made", "Made1.m begin Player",
                             "Made1.m begin Spawner"}));
}

// A frame of several physics steps runs no game code between them, but trigger callbacks do: an
// object they move or hide is where they left it in the frame's next step.
TEST_F(TriggerTest, WhatACallbackMovesOrHidesBetweenTheStepsOfOneFrameHolds) {
  GameObject& player = Tagged(Ball("Player", {0, 0}), "Player");
  GameObject& pickup = Tagged(Ball("Pickup", {0.5f, 0}, 0.5f, true), "Pickup");
  GameObject& other = Ball("Other", {9, 0});
  Listen(player, "p").OnBegin = [&](GameObject& touched) {
    touched.GetTransform().SetPosition({20, 20, 0});
    other.SetActive(false);
  };
  // One frame with three steps: the callback runs after the first, and the other two must work
  // with what it left behind.
  runtime.Step(3 * PhysicsWorld::kFixedStep);
  ASSERT_EQ(world->StepCount(), 3u);
  EXPECT_EQ(Take().front(), "Player.p begin Pickup");
  // The transform and the body are both checked, since a later step that copied the body's old
  // place back would undo the move.
  EXPECT_NEAR(pickup.GetTransform().Position().x, 20.0f, 1e-4f);
  EXPECT_NEAR(pickup.GetComponent<RigidBody2D>()->Body()->GetPosition().x, 20.0f, 1e-4f);
  EXPECT_FALSE(other.GetComponent<RigidBody2D>()->Body()->IsEnabled());
}

TEST_F(TriggerTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  struct Thrower final : Component {
    void OnTriggerBegin(GameObject&) override { throw std::runtime_error("no air"); }
  };
  GameObject& player = Tagged(Ball("Player", {0, 0}), "Player");
  // Added before the recorder, so the throw comes first and the recorder's line proves that
  // delivery went on within the same object.
  player.AddComponent<Thrower>();
  Listen(player, "p");
  Ball("Canister", {0.5f, 0}, 0.5f, true);
  Steps(1);
  EXPECT_EQ(Take(), (Journal{"Player.p begin Untagged"}));
  EXPECT_TRUE(runtime.GetLog().Contains("OnTriggerBegin failed: no air"));
}

}  // namespace
}  // namespace engine
