// A broken installation, whatever is broken, stops the game with status 3 and one line naming the
// file and the place: found before the first frame when a template is missing, malformed or names
// what does not exist, and when first built when a template's value cannot be used. Never a crash
// and never a game that runs on without the template.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/DataCopy.h"
#include "tests/app/RunCommand.h"

namespace {

using VoidriftTest::DataCopy;

// One way to break a copy of the data folder and what the game must say about it. Name serves as
// the test's name and as part of the folder's name, so it must be unique and made of letters,
// digits or underscores. Arguments may be left off the initialiser.
struct Breakage {
  std::string Name;
  std::function<void(const DataCopy&)> Break;
  std::string Message;      // the line must hold this
  std::string Arguments{};  // beyond the data folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Breakage; without it a failing case would print the struct's raw bytes.
void PrintTo(const Breakage& breakage, std::ostream* out) {
  *out << breakage.Name;
}

std::string PrintName(const testing::TestParamInfo<Breakage>& info) {
  return info.param.Name;
}

// Damages a fresh copy, then runs the game on it for at most 600 frames; a breakage met only in
// play needs that room. The trace goes to standard output and mixes with the message, so the
// message is searched for, not compared whole. A failed ASSERT inside Break leaves only that
// function, and the game is still run.
void ExpectStopsNamingIt(const Breakage& breakage) {
  const DataCopy data("broken-" + breakage.Name);
  breakage.Break(data);
  const VoidriftTest::CommandRun run =
      VoidriftTest::RunGame("--headless --seed 1 --frames 600 --trace - " + breakage.Arguments +
                            " --data " + data.Root().string() + " 2>&1");
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_NE(run.Output.find(breakage.Message), std::string::npos) << run.Output;
}

// Found before the first frame: no state is ever entered.
class AtStartUp : public testing::TestWithParam<Breakage> {};

TEST_P(AtStartUp, StopsBeforeAnyStateNamingTheFile) {
  ExpectStopsNamingIt(GetParam());
}

// The path as templates name each other, without the .json that the file itself carries.
std::string Chain(int depth) {
  return "Prefabs/Chain/Level" + std::to_string(depth);
}

// A legal include tree, each level three copies of the next: 3^14 objects at the bottom.
void WriteIncludeTree(const DataCopy& data) {
  // Levels 0 to 14 take only fifteen small files, but level d stands 3^d times in the built tree,
  // which makes 4,782,969 objects at the bottom alone. Nothing includes itself, so only a count of
  // the expanded objects can refuse it.
  for (int depth = 0; depth < 15; ++depth) {
    std::string children;
    // The depth test leaves level 14 without children; otherwise it would name a Level15 that is
    // not written, and the case would fail as a missing template.
    for (int i = 0; depth < 14 && i < 3; ++i)
      children += std::string(i ? ", " : "") + "{ \"template\": \"" + Chain(depth + 1) + "\" }";
    data.Write(Chain(depth) + ".json", "{ \"name\": \"L" + std::to_string(depth) +
                                           "\", \"children\": [" + children + "] }");
  }
  // The tree goes in ahead of the canister's own children. The comma after it needs at least one
  // child to follow, or the file would no longer be valid JSON.
  data.Replace("Prefabs/Items/Item_Oxygen.json", "\"children\": [",
               "\"children\": [{ \"template\": \"" + Chain(0) + "\" }, ");
}

const std::string kOxygen = "Prefabs/Items/Item_Oxygen.json";
// The same change in all four meteorites, so the first one play builds meets it.
Breakage MeteoriteValue(const std::string& name, const std::string& from, const std::string& to,
                        const std::string& message) {
  // The lambda runs long after this function has returned, so it captures the texts by value; the
  // references may be to temporaries that are gone by then.
  return {name,
          [from, to](const DataCopy& d) {
            for (int look = 1; look <= 4; ++look) {
              const std::string file = "Prefabs/Field/Meteorite_0" + std::to_string(look) + ".json";
              // A text that is not found must fail here, or the run would be judged on an
              // undamaged file.
              ASSERT_TRUE(d.Replace(file, from, to)) << file;
            }
          },
          message, "--start Ingame --autopilot"};
}

// A template named by another template is reported with the including file and a JSON pointer into
// it, indices from zero: /children/1/template is the second child's include. The canister, the
// title screen and the factory are expected by their own path alone.
INSTANTIATE_TEST_SUITE_P(
    Templates, AtStartUp,
    testing::Values(
        Breakage{"TitleScreenMissing", [](const DataCopy& d) { d.Remove("UI/UI_Intro.json"); },
                 "the template \"UI/UI_Intro\" is missing"},
        Breakage{"CanisterMissing", [](const DataCopy& d) { d.Remove(kOxygen); },
                 "the template \"Prefabs/Items/Item_Oxygen\" is missing"},
        Breakage{"CrewMemberMissing", [](const DataCopy& d) { d.Remove("Prefabs/Crew/Ann.json"); },
                 "NPCGroup.json: /children/1/template: the template \"Prefabs/Crew/Ann\" is "
                 "missing"},
        Breakage{"FactoryMissing",
                 [](const DataCopy& d) { d.Remove("Prefabs/Factory/MeteoriteFactory.json"); },
                 "the template \"Prefabs/Factory/MeteoriteFactory\" is missing"},
        Breakage{"EndingPartMissing",
                 [](const DataCopy& d) { d.Remove("Prefabs/Scene/Endings/Spaceship.json"); },
                 "AffirmationResult.json: /children/1/template: the template "
                 "\"Prefabs/Scene/Endings/Spaceship\" is missing"},
        Breakage{"EffectMalformed",
                 [](const DataCopy& d) { d.Write("Prefabs/Items/YellowEffect.json", "{ \"na"); },
                 "YellowEffect.json: not valid JSON"},
        Breakage{"UnknownComponent",
                 [](const DataCopy& d) { d.Replace(kOxygen, "Item.Oxygen", "Item.Oxygenn"); },
                 "Item_Oxygen.json: /components/0: unknown component type \"Item.Oxygenn\""},
        Breakage{"UnknownField",
                 [](const DataCopy& d) {
                   // The valid radius stays beside the misspelt field, so the name is the only
                   // thing wrong.
                   d.Replace(kOxygen, "\"radius\": 0.7", "\"radius\": 0.7, \"radios\": 1");
                 },
                 "Item_Oxygen.json: /components/1/radios: \"CircleCollider2D\" has no settable "
                 "field \"radios\""},
        Breakage{"IncludeLeavesTheDataFolder",
                 [](const DataCopy& d) {
                   d.Replace("Prefabs/NPCGroup.json", "Prefabs/Crew/Ann", "../../etc/Ann");
                 },
                 "NPCGroup.json: /children/1/template: the resource path leaves the data folder"},
        Breakage{"IncludeLoop",
                 [](const DataCopy& d) {
                   // The crew group includes Ann and Ann now includes the group: a loop through
                   // two files, which following the includes would never finish.
                   d.Write("Prefabs/Crew/Ann.json",
                           R"({"name": "Ann", "children": [{"template": "Prefabs/NPCGroup"}]})");
                 },
                 "includes itself"},
        Breakage{"IncludeTreeTooLarge", WriteIncludeTree, "objects, the limit"},
        Breakage{"IncludeNameTooLong",
                 [](const DataCopy& d) {
                   // 300 characters are more than the 255 bytes Linux file systems commonly allow
                   // a name, so the system's own error must show instead of "is missing".
                   d.Replace("Prefabs/NPCGroup.json", "Prefabs/Crew/Ann",
                             "Prefabs/Crew/" + std::string(300, 'a'));
                 },
                 "cannot be read: File name too long"},
        Breakage{"TemplateIsALinkLoop",
                 [](const DataCopy& d) {
                   // The canister must go first, since a link cannot be made over an existing
                   // file. The two links then point at each other and lead to no file.
                   d.Remove(kOxygen);
                   std::filesystem::create_symlink(d / "Prefabs/Items/Loop.json", d / kOxygen);
                   std::filesystem::create_symlink(d / kOxygen, d / "Prefabs/Items/Loop.json");
                 },
                 "cannot be read: Too many levels of symbolic links"},
        Breakage{"ConstantsLinkedOutside",
                 [](const DataCopy& d) {
                   d.Remove("Xml/Voidrift_constant.xml");
                   // The target exists and can normally be read, so the refusal has to come from
                   // where it lies.
                   std::filesystem::create_symlink("/etc/passwd", d / "Xml/Voidrift_constant.xml");
                 },
                 "Voidrift_constant.xml: leads out of the data folder, to /etc/passwd"},
        Breakage{"ConstantNotANumber",
                 [](const DataCopy& d) {
                   // Only the value changes and the XML stays well formed. The expected message
                   // counts lines in the shipped file, so moving this element there means changing
                   // the number here.
                   ASSERT_TRUE(d.Replace("Xml/Voidrift_constant.xml", "<detectrange>30",
                                         "<detectrange>abc"));
                 },
                 "Xml/Voidrift_constant: line 5: <detectrange> \"abc\" is not a whole number."},
        Breakage{"ConstantsThatDoNotFit",
                 [](const DataCopy& d) {
                   // 100 is a whole number like any other; it is refused only against the maximum
                   // of 16, which stays as it was.
                   ASSERT_TRUE(d.Replace("Xml/Voidrift_constant.xml", "<generateMinRange>6",
                                         "<generateMinRange>100"));
                 },
                 "<generateMinRange> 100 must be below <generateMaxRange> 16"},
        MeteoriteValue("ZeroScale", "\"components\"", "\"scale\": [0, 0, 0], \"components\"",
                       "Meteorite_01.json: /scale: each scale must be"),
        MeteoriteValue("TinyScale", "\"components\"",
                       "\"scale\": [1e-30, 1e-30, 1], \"components\"",
                       "Meteorite_01.json: /scale: each scale must be"),
        MeteoriteValue("HugeScale", "\"components\"", "\"scale\": [1e30, 1, 1], \"components\"",
                       "Meteorite_01.json: /scale: each scale must be")),
    PrintName);

// The credits are not needed within five frames, so a check made only on first use would let this
// run end with status 0. The trace goes to standard output, where a state event would show that
// the game had begun.
TEST(AtStartUpTrace, NoStateIsEnteredBeforeTheCheckFails) {
  const DataCopy data("broken-trace");
  data.Remove("UI/UI_Credit.json");
  const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
      "--headless --frames 5 --trace - --data " + data.Root().string() + " 2>&1");
  EXPECT_EQ(run.Status, 3) << run.Output;
  EXPECT_EQ(run.Output.find("\"type\":\"state\""), std::string::npos) << run.Output;
}

// Values the physics or the renderer cannot take: refused when the template is first built, in
// play, with the field and its limit.
class WhenBuilt : public testing::TestWithParam<Breakage> {};

TEST_P(WhenBuilt, StopsNamingTheFieldAndItsLimit) {
  ExpectStopsNamingIt(GetParam());
}

// These messages are matched from ".json:" on, because any of the four meteorites may be the first
// one built; the scale cases above are found at start-up and name the first file. 1e39 is a valid
// JSON number and fits a double, but a float ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Values, WhenBuilt,
    testing::Values(
        MeteoriteValue("NegativeLinearDamping", "\"linearDamping\": 0.05", "\"linearDamping\": -1",
                       ".json: /components/0/linearDamping: must be 0 or more"),
        MeteoriteValue("NegativeAngularDamping", "\"angularDamping\": 0.05",
                       "\"angularDamping\": -0.5",
                       ".json: /components/0/angularDamping: must be 0 or more"),
        MeteoriteValue("NumberBeyondFloat", "\"gravityScale\": 0", "\"gravityScale\": 1e39",
                       ".json: /components/0/gravityScale: a number beyond the range of a float")),
    PrintName);

}  // namespace
