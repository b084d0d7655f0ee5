// Physics components read from templates, and the messages for values that do not fit.

#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

// Checks the template in two stages: first the component fields as read, then the Box2D body built
// from them, which needs a step to come into being.
TEST_F(PhysicsTest, ATemplateSetsEveryField) {
  GameObject& ship = runtime.Instantiate("Physics/Ship");
  const RigidBody2D& body = *ship.GetComponent<RigidBody2D>();
  EXPECT_EQ(body.Type, BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body.Mass, 3.0f);
  EXPECT_TRUE(body.FixedRotation);
  const auto& circle = *ship.GetComponent<CircleCollider2D>();
  EXPECT_TRUE(circle.IsTrigger);
  EXPECT_EQ(circle.Offset, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(ship.Find("Hull")->GetComponent<PolygonCollider2D>()->Outline.Points.size(), 3u);

  // Type, damping, gravity scale and velocities reach Box2D with this step, so the body can be
  // inspected only after it.
  Steps(1);
  const b2Body& b2 = *body.Body();
  EXPECT_EQ(b2.GetType(), b2_kinematicBody);
  EXPECT_FLOAT_EQ(b2.GetLinearDamping(), 0.5f);
  EXPECT_FLOAT_EQ(b2.GetAngularDamping(), 0.25f);
  EXPECT_FLOAT_EQ(b2.GetGravityScale(), 0.0f);
  EXPECT_EQ(body.LinearVelocity(), glm::vec2(1.0f, -2.0f));
  // The component speaks in degrees per second, whereas Box2D itself counts in radians.
  EXPECT_NEAR(body.AngularVelocity(), 45.0f, 1e-4f);
  int fixtures = 0;
  // Box2D keeps fixtures in a linked list without a count, so they are counted by walking it.
  for (const b2Fixture* f = b2.GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  EXPECT_EQ(fixtures, 3);
  // A kinematic body is not slowed by damping, so the x velocity of 1 adds exactly one kFixedStep
  // to the starting 2.
  EXPECT_NEAR(ship.GetTransform().Position().x, 2.0f + PhysicsWorld::kFixedStep, 1e-5f);
}

TEST_F(PhysicsTest, DataThatFitsNoShapeNamesTheFileAndThePlace) {
  struct Case {
    const char* Path;
    const char* Says;
  };
  for (const Case& c : {Case{"Physics/UnknownBodyType", "expected \"dynamic\", \"kinematic\""},
                        Case{"Physics/ConcavePolygon", "convex polygon"}}) {
    SCOPED_TRACE(c.Path);
    try {
      runtime.Instantiate(c.Path);
      // ADD_FAILURE records the failure without leaving the test, so the next case still runs.
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      // The message has to carry three things: the file, the place inside it and the reason.
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string(c.Path) + ".json"), std::string::npos) << message;
      EXPECT_NE(message.find("/components/0"), std::string::npos) << message;
      EXPECT_NE(message.find(c.Says), std::string::npos) << message;
    }
  }
  // A template that fails part way must leave no half-built object in the scene, whichever case
  // failed.
  EXPECT_TRUE(runtime.GetScene().Roots().empty());
}

TEST_F(PhysicsTest, ABadShapeSetInCodeIsLoggedWithItsObjectAndLeftOut) {
  GameObject& rock = runtime.GetScene().CreateObject("Rock");
  rock.AddComponent<CircleCollider2D>().Radius = 0.0f;
  rock.AddComponent<PolygonCollider2D>().Outline.Points = {{0, 0}, {1, 0}};
  Steps(1);
  // A shape without a body normally gets a static one of its own, so a count of 0 shows that
  // neither bad shape got that far.
  EXPECT_EQ(world->BodyCount(), 0u);
  EXPECT_TRUE(runtime.GetLog().Contains("Rock: CircleCollider2D \"radius\" must be above 0"));
  EXPECT_TRUE(runtime.GetLog().Contains(
      "Rock: PolygonCollider2D \"points\": a convex polygon needs 3 to 8 points, not 2"));
}

}  // namespace
}  // namespace engine
