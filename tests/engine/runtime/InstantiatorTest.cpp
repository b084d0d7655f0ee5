/*
 * Builds objects from template files in a Runtime and compares the objects, their bound references
 * and the hooks they logged with what is expected. Two small components act as probes, and the
 * fixture registers them before a test body runs. Broken templates go through both Instantiate and
 * TemplateCheck, which must each report the place and the reason and leave the scene empty. The
 * last test compares the two on how deeply templates may include one another.
 */
#include "engine/runtime/Instantiator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/TemplateCheck.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

const std::string kFixtures = std::string(VOIDRIFT_TEST_DIR) + "/resources/fixtures/";

// Writes its hooks to the runtime's log, so a test sees what ran and when.
class Thruster : public Component {
 public:
  void OnCreate() override { GetRuntime().GetLog().Write("Thruster created"); }
  void OnFirstRun() override { GetRuntime().GetLog().Write("Thruster first run"); }
  void OnDestroy() override { GetRuntime().GetLog().Write("Thruster destroyed"); }
};

// Has a plain number, references to objects and a reference to a component, so one type exercises
// each of these kinds of binding.
class Pilot : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    // Template files set fields by these names, so renaming one here means changing the fixtures
    // too.
    fields.Add("Speed", Speed);
    fields.Add("Target", Target);
    fields.Add("EngineThruster", EngineThruster);
    fields.Add("Wing", Wing);
    fields.Add("WingTip", WingTip);
  }
  void OnCreate() override {
    // Recorded inside the hook because the order matters: looking at Target after Instantiate
    // returns could not tell whether it was bound before or after OnCreate ran.
    SawTargetOnCreate = static_cast<bool>(Target);
    GetRuntime().GetLog().Write("Pilot created");
  }
  void OnDestroy() override { GetRuntime().GetLog().Write("Pilot destroyed"); }

  float Speed = 0.0f;
  Ref<GameObject> Target;
  Ref<Thruster> EngineThruster;
  Ref<GameObject> Wing;
  Ref<GameObject> WingTip;
  bool SawTargetOnCreate = false;
};

class InstantiatorTest : public ::testing::Test {
 protected:
  // The default folder lets gtest construct the fixture without arguments, while a derived fixture
  // can pass another one.
  explicit InstantiatorTest(const std::string& folder = "nested") : runtime(kFixtures + folder) {
    runtime.Registry().Register<Pilot>("Test.Pilot");
    runtime.Registry().Register<Thruster>("Test.Thruster");
  }
  std::size_t Logged(const std::string& line) { return runtime.GetLog().Count(line); }

  Runtime runtime;
};

TEST_F(InstantiatorTest, ANestedTemplateIsBuiltBoundAndCreatedInsideInstantiate) {
  GameObject& ship = runtime.Instantiate("Ships/Ship");
  EXPECT_EQ(ship.Name(), "Ship");
  EXPECT_EQ(ship.Tag(), "Command");
  GameObject* engine = ship.Find("Hull/Engine");
  GameObject* wing = ship.Find("LeftWing");
  GameObject* tip = ship.Find("LeftWing/Tip");
  // Fatal on purpose: the lines below dereference engine and wing, so a missing object has to end
  // the test here.
  ASSERT_TRUE(engine && wing && tip);

  const Pilot* pilot = ship.GetComponent<Pilot>();
  ASSERT_NE(pilot, nullptr);
  EXPECT_FLOAT_EQ(pilot->Speed, 3.5f);
  EXPECT_EQ(pilot->Target.Get(), engine);
  EXPECT_EQ(pilot->EngineThruster.Get(), engine->GetComponent<Thruster>());
  EXPECT_EQ(pilot->Wing.Get(), wing);
  EXPECT_EQ(pilot->WingTip.Get(), tip);
  // True only if the reference to a nested child was bound before the root's own OnCreate, so
  // children must exist and references be resolved before the hooks run.
  EXPECT_TRUE(pilot->SawTargetOnCreate);

  // The copy's own references are relative to the copy's root.
  const Pilot* wingPilot = wing->GetComponent<Pilot>();
  ASSERT_NE(wingPilot, nullptr);
  EXPECT_EQ(wingPilot->Target.Get(), tip);
  EXPECT_TRUE(wingPilot->SawTargetOnCreate);
  // Given with the copy: name, position, one more component; kept from its template: the rest.
  EXPECT_EQ(wing->Tag(), "Wing");
  EXPECT_EQ(wing->GetTransform().LocalPosition(), glm::vec3(-2, 0, 0));
  EXPECT_EQ(wing->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_NE(wing->GetComponent<Thruster>(), nullptr);

  EXPECT_EQ(Logged("Pilot created"), 2u);
  EXPECT_EQ(Logged("Thruster created"), 3u);
  // OnCreate has already run inside Instantiate, but OnFirstRun waits for a frame: the count is 0
  // here and 3 after one Step.
  EXPECT_EQ(Logged("Thruster first run"), 0u);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(Logged("Thruster first run"), 3u);
}

// Later copies take the values read for the first; each must still be a whole copy of its own.
TEST_F(InstantiatorTest, EveryCopyIsBuiltAsTheFirstWithItsOwnReferences) {
  std::vector<GameObject*> ships;
  for (int i = 0; i < 3; ++i) ships.push_back(&runtime.Instantiate("Ships/Ship"));
  // Changed before the loop checks the others: if copies shared their values, ships 1 and 2 would
  // read 99 instead of 3.5. The loop skips this check for the changed ship.
  ships[0]->GetComponent<Pilot>()->Speed = 99.0f;
  for (GameObject* ship : ships) {
    const Pilot* pilot = ship->GetComponent<Pilot>();
    ASSERT_NE(pilot, nullptr);
    if (ship != ships[0]) {
      EXPECT_FLOAT_EQ(pilot->Speed, 3.5f);
    }
    EXPECT_EQ(pilot->Target.Get(), ship->Find("Hull/Engine"));
    EXPECT_EQ(pilot->EngineThruster.Get(), ship->Find("Hull/Engine")->GetComponent<Thruster>());
    const Pilot* wingPilot = ship->Find("LeftWing")->GetComponent<Pilot>();
    EXPECT_EQ(wingPilot->Target.Get(), ship->Find("LeftWing/Tip"));
  }
  // Two pilots per ship, the root's and the wing's, times three ships.
  EXPECT_EQ(Logged("Pilot created"), 6u);
}

// Path is the template without its .json ending, Place is where in the file the fault lies, and
// Says is a piece of the reason. The tests look for them as substrings, so the rest of a message's
// wording may change freely.
struct ErrorCase {
  const char* Path;
  const char* Place;
  const char* Says;
};

class TemplateErrorTest : public InstantiatorTest, public ::testing::WithParamInterface<ErrorCase> {
 protected:
  TemplateErrorTest() : InstantiatorTest("errors") {}
};

TEST_P(TemplateErrorTest, NamesTheFileAndThePlaceAndLeavesNothingBehind) {
  const ErrorCase& c = GetParam();
  // A second try fails as the first: nothing half read is kept from the first.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    std::string message;
    try {
      runtime.Instantiate(c.Path);
      // Reached only if Instantiate returns without throwing. The failure is not fatal, so the
      // checks below still run, with no message to find.
      ADD_FAILURE() << "instantiated";
    } catch (const TemplateError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(std::string(c.Path) + ".json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.Place), std::string::npos) << message;
    EXPECT_NE(message.find(c.Says), std::string::npos) << attempt << ": " << message;
    // Checked after each attempt, so objects left by the first cannot pass unnoticed into the
    // second.
    EXPECT_TRUE(runtime.GetScene().Roots().empty());
  }
  // A frame gives any component left waiting for its first run the chance to log it. The log must
  // stay empty, so no probe may have been created or destroyed either.
  runtime.Step(1.0f / 60.0f);
  // The streamed Lines()[0] is evaluated only when the expectation fails, and then the log has at
  // least one line.
  EXPECT_TRUE(runtime.GetLog().Lines().empty()) << runtime.GetLog().Lines()[0];
}

// Each path doubles as the test's name, so it must be unique and made of letters and digits; a
// path with a slash would not do.
INSTANTIATE_TEST_SUITE_P(
    Files, TemplateErrorTest,
    ::testing::Values(ErrorCase{"NotJson", "line 3", "not valid JSON"},
                      ErrorCase{"UnknownType", "/children/0/components/1", "\"Test.Warp\""},
                      ErrorCase{"UnknownField", "/components/0/Sped", "no settable field"},
                      ErrorCase{"WrongType", "/children/0/components/0/Speed", "expected a number"},
                      ErrorCase{"MissingRef", "/components/1/Target", "\"Hull/Nowhere\""},
                      ErrorCase{"NoThruster", "/components/0/EngineThruster", "no component"},
                      ErrorCase{"MissingInclude", "/children/1/template", "\"Parts/Gone\""},
                      ErrorCase{"Loop", "/children/0/template", "too deeply"},
                      ErrorCase{"BadIncludePath", "/children/0/template", "leaves the data folder"},
                      ErrorCase{"BeyondFloat", "/components/0/Speed",
                                "beyond the range of a float"},
                      ErrorCase{"ZeroScale", "/children/0/scale", "each scale must be"},
                      ErrorCase{"TooManyObjects", "/", "more than 4096 objects"}),
    [](const auto& info) { return std::string(info.param.Path); });

// The start-up check finds, without building anything, what instantiating would fail on in the
// files themselves; the values of fields are left to the build.
class TemplateCheckTest : public TemplateErrorTest {
 protected:
  // Turns the thrown TemplateError into its text for the tests to search. The checker is new on
  // each call, so nothing it passed earlier carries over.
  std::string CheckMessage(const std::string& path) {
    TemplateCheck check(runtime.Resources(), runtime.Registry());
    try {
      check.Check(path);
    } catch (const TemplateError& e) {
      return e.what();
    }
    return "";
  }
};

// The fixture inherits the errors folder and the parameter type, but not the base's TEST_P, which
// runs only for the base's own list of cases.
TEST_P(TemplateCheckTest, RefusesWhatInstantiatingWouldWithoutBuilding) {
  const ErrorCase& c = GetParam();
  const std::string message = CheckMessage(c.Path);
  EXPECT_NE(message.find(c.Place), std::string::npos) << message;
  EXPECT_NE(message.find(c.Says), std::string::npos) << message;
  EXPECT_TRUE(runtime.GetScene().Roots().empty());
}

// WrongType, MissingRef, NoThruster and BeyondFloat are absent because they concern field values,
// which the check leaves alone. Loop has another reason here: the check recognises the cycle and
// says "includes itself", where instantiating reports nesting "too deeply".
INSTANTIATE_TEST_SUITE_P(
    Files, TemplateCheckTest,
    ::testing::Values(ErrorCase{"NotJson", "line 3", "not valid JSON"},
                      ErrorCase{"UnknownType", "/children/0/components/1", "\"Test.Warp\""},
                      ErrorCase{"UnknownField", "/components/0/Sped", "no settable field"},
                      ErrorCase{"MissingInclude", "/children/1/template", "\"Parts/Gone\""},
                      ErrorCase{"Loop", "/children/0/template", "includes itself"},
                      ErrorCase{"BadIncludePath", "/children/0/template", "leaves the data folder"},
                      ErrorCase{"ZeroScale", "/children/0/scale", "each scale must be"},
                      ErrorCase{"TooManyObjects", "", "4096 objects, the limit"},
                      ErrorCase{"Missing", "", "the template \"Missing\" is missing"}),
    [](const auto& info) { return std::string(info.param.Path); });

TEST_F(InstantiatorTest, TheCheckPassesASoundTreeOfIncludesAndBuildsNothing) {
  TemplateCheck check(runtime.Resources(), runtime.Registry());
  EXPECT_NO_THROW(check.Check("Ships/Ship"));
  // Passing alone is not enough: a check that built the tree to test it would leave a root here.
  EXPECT_TRUE(runtime.GetScene().Roots().empty());
}

// A chain of 16 includes is as deep as may be built; one more is refused, even when the check
// already passed the inner chain on its own.
TEST(TemplateCheckDepth, CountsIncludesFromWhereTheTemplateIsUsed) {
  // Neither probe component is registered with this runtime, so the Deep templates have to load
  // without them.
  Runtime runtime(kFixtures + "errors");
  TemplateCheck check(runtime.Resources(), runtime.Registry());
  // D1 goes first, through the same checker as D0. If the checker remembered only that D1 had
  // passed, and not how deep its chain goes, D0 would get through with 17 includes.
  EXPECT_NO_THROW(check.Check("Deep/D1"));
  EXPECT_THROW(check.Check("Deep/D0"), TemplateError);
  // Instantiate must draw the line at the same depth as the check, so a template that passes at
  // start-up is not refused for its depth later.
  EXPECT_NO_THROW(runtime.Instantiate("Deep/D1"));
  EXPECT_THROW(runtime.Instantiate("Deep/D0"), TemplateError);
}

}  // namespace
}  // namespace engine
