/*
 * Steps bodies through the physics world and compares the results with values worked out by hand.
 * Settings and forces given to a RigidBody2D go into its Box2D body, the step moves that body, and
 * the object's transform follows it; a transform written by code goes the other way and moves the
 * body. Tests on the fixture's runtime advance one physics step per frame, while those that vary
 * the frame time build a runtime of their own. Component angles are in degrees, Box2D angles in
 * radians.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

constexpr float kStep = PhysicsWorld::kFixedStep;

RigidBody2D& BodyOf(GameObject& object) {
  // The object must already have a RigidBody2D, since the pointer is dereferenced unchecked.
  return *object.GetComponent<RigidBody2D>();
}

TEST_F(PhysicsTest, TorqueTurnsTheBodyByItsInertiaAndTheSignGivesTheWay) {
  // A disc of mass 1 and radius 0.5 has inertia 0.125: one step of torque T gives
  // w = 8 T dt, and the angle moves by w dt.
  struct Case {
    float Torque;
    float ExpectedDegrees;
  };
  // Euler angles read back from 0 up to 360. With a step of 1/50 the turn is 8 * 0.02 * 0.02 =
  // 0.0032 radians, about 0.183 degrees, so the negative torque reads as about 359.817.
  for (const Case& c : {Case{1.0f, glm::degrees(8.0f * kStep * kStep)},
                        Case{-1.0f, 360.0f - glm::degrees(8.0f * kStep * kStep)}}) {
    SCOPED_TRACE(c.Torque);
    GameObject& ball = Ball("Ball", {0, 0});
    BodyOf(ball).AddTorque(c.Torque);  // before the body exists: kept for its first step
    Steps(1);
    EXPECT_NEAR(BodyOf(ball).AngularVelocity(), glm::degrees(8.0f * c.Torque * kStep), 1e-3f);
    EXPECT_NEAR(ball.GetTransform().EulerAngles().z, c.ExpectedDegrees, 1e-3f);
    // Both cases place their ball at the same spot, so the first must be gone before the second
    // arrives.
    runtime.GetScene().DestroyNow(ball);
  }
}

TEST_F(PhysicsTest, PositiveTorqueKeepsTurningCounterClockwise) {
  GameObject& ball = Ball("Ball", {0, 0});
  Steps(1);
  float previous = ball.GetTransform().EulerAngles().z;
  for (int i = 0; i < 10; ++i) {
    // A torque lasts for one frame, so it is given again before each step. Ten of them turn the
    // disc by about 5 degrees in all, far from the wrap at 360 that would break the comparison.
    BodyOf(ball).AddTorque(0.5f);
    Steps(1);
    const float now = ball.GetTransform().EulerAngles().z;
    EXPECT_GT(now, previous);
    previous = now;
  }
}

TEST_F(PhysicsTest, ForceAlongYMovesTheBodyUpByItsMass) {
  GameObject& ball = Ball("Ball", {1, 2});
  // Set before the first step, so the body is built with this mass.
  BodyOf(ball).Mass = 2.0f;
  Steps(1);
  BodyOf(ball).AddForce({0.0f, 4.0f});
  Steps(1);
  // 4 / 2 * 0.02 gives a velocity of 0.04. The step updates velocity before position, so the same
  // step already moves the ball by 0.04 * 0.02 = 0.0008.
  const float velocity = 4.0f / 2.0f * kStep;
  EXPECT_NEAR(BodyOf(ball).LinearVelocity().y, velocity, 1e-6f);
  EXPECT_NEAR(BodyOf(ball).LinearVelocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f + velocity * kStep, 1e-6f);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 1.0f);
}

// A force acts through the whole of the next frame, however many steps that frame takes (none,
// one or several): the push is force times frame time, at any frame rate.
TEST_F(PhysicsTest, ForceActsThroughTheWholeOfTheNextFrame) {
  for (const float frame : {0.5f * kStep, kStep, 1.5f * kStep, 3.0f * kStep, 5.0f * kStep}) {
    SCOPED_TRACE(frame / kStep);
    // A runtime for each frame length keeps time left over from one case out of the next.
    Runtime fresh(kPhysicsData);
    InstallPhysics(fresh);
    GameObject& ball = fresh.GetScene().CreateObject("Ball");
    ball.AddComponent<RigidBody2D>().GravityScale = 0.0f;
    ball.AddComponent<CircleCollider2D>().Radius = 0.5f;
    // One whole step builds the body and leaves no part of a step waiting, so the force starts
    // from a known point.
    fresh.Step(kStep);
    RigidBody2D& body = *ball.GetComponent<RigidBody2D>();
    body.AddForce({3.0f, 0.0f});
    // Enough frames for a step to have come, then more without force.
    for (int i = 0; i < 6; ++i) fresh.Step(frame);
    // The body has mass 1, so velocity equals force times time: a frame of 1.5 steps lasts 0.03
    // and gives 0.09, although the steps themselves do not line up with it.
    EXPECT_NEAR(body.LinearVelocity().x, 3.0f * frame, 1e-5f);
  }
}

TEST_F(PhysicsTest, FixedStepsOfOneFiftiethWhateverTheFrameTime) {
  struct Case {
    float Delta;
    int Frames;
  };
  // The frames of each case add up to one second, which is 50 steps. A frame of 0.25 holds 12.5
  // steps, so the half must carry over, and rounding in sums such as 61 times 1/61 must not cost
  // the last step.
  for (const Case& c : {Case{1.0f / 60.0f, 60}, Case{1.0f / 30.0f, 30}, Case{1.0f / 144.0f, 144},
                        Case{1.0f / 61.0f, 61}, Case{0.25f, 4}}) {
    SCOPED_TRACE(c.Delta);
    Runtime fresh(kPhysicsData);
    InstallPhysics(fresh);
    for (int i = 0; i < c.Frames; ++i) fresh.Step(c.Delta);
    EXPECT_EQ(fresh.Find<PhysicsWorld>()->StepCount(), 50u);
  }
}

TEST_F(PhysicsTest, MassIsSharedOverTheSolidShapesOnlyAndChildShapesKeepTheirPlace) {
  GameObject& ship = runtime.GetScene().CreateObject("Ship");
  // The offset of 10 shows that shapes are placed relative to the body: the centre of mass below
  // is expected at 2, not 12.
  ship.GetTransform().SetPosition({10, 0, 0});
  // A shape made before its body still joins it.
  ship.AddComponent<CircleCollider2D>().Radius = 1.0f;
  RigidBody2D& body = ship.AddComponent<RigidBody2D>();
  body.Mass = 7.0f;
  GameObject& wing = runtime.GetScene().CreateObject("Wing", &ship);
  wing.GetTransform().SetLocalPosition({4, 0, 0});
  auto& box = wing.AddComponent<BoxCollider2D>();
  box.Size = {2.0f, glm::pi<float>() / 2.0f};  // the same area as the unit circle
  auto& sensor = ship.AddComponent<CircleCollider2D>();
  sensor.Radius = 5.0f;
  sensor.IsTrigger = true;
  Steps(1);
  // Body() is dereferenced below, so stop here if there is none.
  ASSERT_TRUE(body.HasBody());
  EXPECT_EQ(world->BodyCount(), 1u);
  // The two solid shapes share the 7 equally. Had the sensor counted, its area of 25 pi would have
  // pulled the centre from x = 2 to about 0.15.
  EXPECT_NEAR(body.Body()->GetMass(), 7.0f, 1e-4f);
  // Equal areas at x = 0 and x = 4 of the body: the centre of mass lies half way.
  EXPECT_NEAR(body.Body()->GetLocalCenter().x, 2.0f, 1e-4f);
  EXPECT_NEAR(body.Body()->GetLocalCenter().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ACodeWriteToTheTransformTeleportsTheBody) {
  GameObject& ball = Ball("Ball", {0, 0});
  BodyOf(ball).SetLinearVelocity({1.0f, 0.0f});
  Steps(2);
  // Position and angle are written separately between two steps, and the next step must pick up
  // both before it moves the body on by its velocity.
  ball.GetTransform().SetPosition({5, 5, 0});
  ball.GetTransform().SetEulerAngles({0, 0, 90});
  Steps(1);
  const b2Body& body = *BodyOf(ball).Body();
  // The teleport comes first and the step's own motion of 1 * kStep is added to it.
  EXPECT_NEAR(body.GetPosition().x, 5.0f + kStep, 1e-5f);
  EXPECT_NEAR(body.GetPosition().y, 5.0f, 1e-5f);
  EXPECT_NEAR(body.GetAngle(), glm::half_pi<float>(), 1e-5f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f + kStep, 1e-5f);
  // The velocity survives the move.
  EXPECT_NEAR(BodyOf(ball).LinearVelocity().x, 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, MovingAParentByCodeTeleportsTheBodyBelowIt) {
  GameObject& group = runtime.GetScene().CreateObject("Group");
  GameObject& member = runtime.GetScene().CreateObject("Member", &group);
  member.GetTransform().SetLocalPosition({1, 0, 0});
  member.AddComponent<RigidBody2D>();
  member.AddComponent<CircleCollider2D>();
  Steps(1);
  // The member's own transform is not written, yet its world position changes to (1, 3), and the
  // body has to notice.
  group.GetTransform().SetPosition({0, 3, 0});
  Steps(1);
  const b2Vec2 position = BodyOf(member).Body()->GetPosition();
  EXPECT_NEAR(position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(position.y, 3.0f, 1e-5f);
  // Following the body must not add the parent's move a second time: the local position stays at
  // (1, 0).
  EXPECT_NEAR(member.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, TheTransformKeepsItsOwnZAndTiltWhileFollowingTheBody) {
  GameObject& ball = Ball("Ball", {0, 0});
  ball.GetTransform().SetPosition({0, 0, 3});
  ball.GetTransform().SetEulerAngles({20, 30, 10});
  BodyOf(ball).SetLinearVelocity({1.0f, 0.0f});
  BodyOf(ball).SetAngularVelocity(90.0f);
  // Fifty steps make one second: 1 unit along x, and 90 degrees on top of the starting 10.
  Steps(50);
  const Transform& transform = ball.GetTransform();
  EXPECT_NEAR(transform.Position().x, 1.0f, 1e-4f);
  // The 2D body knows neither z nor tilt, so writing its pose back must keep these from the
  // transform.
  EXPECT_FLOAT_EQ(transform.Position().z, 3.0f);
  const glm::vec3 euler = transform.EulerAngles();
  EXPECT_NEAR(euler.x, 20.0f, 1e-2f);
  EXPECT_NEAR(euler.y, 30.0f, 1e-2f);
  EXPECT_NEAR(euler.z, 100.0f, 1e-2f);
}

TEST_F(PhysicsTest, ASolidBodyStopsAgainstAStaticOne) {
  GameObject& ball = Ball("Ball", {0, 0});
  BodyOf(ball).SetLinearVelocity({5.0f, 0.0f});
  // A shape without a body stands still on a static body of its own.
  GameObject& wall = runtime.GetScene().CreateObject("Wall");
  wall.GetTransform().SetPosition({3, 0, 0});
  wall.AddComponent<BoxCollider2D>().Size = {1.0f, 10.0f};
  Steps(100);
  // The wall's near face is at 3 - 0.5 = 2.5, so a ball of radius 0.5 comes to rest with its
  // centre near 2. The bounds leave room for the small overlap Box2D allows.
  const float x = ball.GetTransform().Position().x;
  EXPECT_GT(x, 1.9f);
  EXPECT_LT(x, 2.01f);
  EXPECT_LT(BodyOf(ball).LinearVelocity().x, 0.5f);
  EXPECT_FLOAT_EQ(wall.GetTransform().Position().x, 3.0f);
}

TEST_F(PhysicsTest, ShapesOutliveTheirDestroyedBodyOnAStaticBodyOfTheirOwn) {
  GameObject& ball = Ball("Ball", {0, 0});
  Steps(1);
  // This destroys the RigidBody2D component alone; the object and its circle stay.
  runtime.GetScene().DestroyNow(BodyOf(ball));
  Steps(1);
  ASSERT_EQ(world->BodyCount(), 1u);
  EXPECT_TRUE(ball.GetComponent<CircleCollider2D>()->IsAttached());
  // The count of 1 asserted above makes the head of the list the body in question.
  EXPECT_EQ(world->Box2DWorld().GetBodyList()->GetType(), b2_staticBody);
  runtime.GetScene().DestroyNow(ball);
  // No step comes in between: destroying the object removes its static body at once.
  EXPECT_EQ(world->BodyCount(), 0u);
}

TEST_F(PhysicsTest, HiddenObjectsLeaveTheSimulation) {
  GameObject& ball = Ball("Ball", {0, 0});
  BodyOf(ball).SetLinearVelocity({1.0f, 0.0f});
  ball.SetActive(false);
  // The velocity must survive being hidden without moving the ball: these ten steps add nothing,
  // and the ten after showing it again add 10 * 0.02 = 0.2.
  Steps(10);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 0.0f);
  ball.SetActive(true);
  Steps(10);
  EXPECT_NEAR(ball.GetTransform().Position().x, 10.0f * kStep, 1e-5f);
}

TEST_F(PhysicsTest, WithoutThePhysicsABodyLogsWhatIsMissing) {
  Runtime bare(kPhysicsData);
  bare.GetScene().CreateObject("Ball").AddComponent<RigidBody2D>();
  // Adding the component is enough to log the line; no step is run.
  ASSERT_EQ(bare.GetLog().Lines().size(), 1u);
  EXPECT_NE(bare.GetLog().Lines()[0].find("InstallPhysics"), std::string::npos);
}

}  // namespace
}  // namespace engine
