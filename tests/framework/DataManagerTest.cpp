/*
 * Checks how the constants and the dialogue are read, which faults only cost a line and which ones
 * stop start-up. Most tests go through Loaded, which sets up a runtime on a data folder, runs Init
 * and keeps the text of a BrokenInstallation, so that values, log and error can be examined
 * together. Some folders are small fixtures; others are built in the temporary directory from the
 * shipped files with one thing changed. The manager sits on an object in the runtime's scene, so
 * the runtime has to be set up first.
 */
#include "framework/DataManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/BrokenInstallation.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::DataManager;
using GameClient::DialogueData;
using GameClient::DialogueEventType;
using GameClient::EFaceType;
using GameClient::EUnitType;

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(VOIDRIFT_TEST_DIR) / "fixtures" / name;
}

// Error stays empty when Init returns normally. Only BrokenInstallation is caught; another
// exception leaves the constructor and fails the test.
struct Loaded {
  explicit Loaded(const char* fixture) : Loaded(Fixture(fixture)) {}
  // Test is initialised before the body runs, so Init already reads from this folder.
  explicit Loaded(const std::filesystem::path& folder) : Test(VoidriftTest::GameSetup(1, folder)) {
    try {
      DataManager::Instance().Init();
    } catch (const GameClient::BrokenInstallation& e) {
      Error = e.what();
    }
  }
  // Asks for the instance on each call instead of keeping a reference, because the manager can be
  // destroyed and made again.
  DataManager& Data() { return DataManager::Instance(); }
  const std::vector<std::string>& Log() { return Test.Rt.GetLog().Lines(); }
  VoidriftTest::TestRuntime Test;
  std::string Error;  // the broken installation reported, if any
};

std::vector<int> Keys(DataManager& data, EUnitType unit) {
  return data.GetDialuges(unit).Keys();
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check has to come first: for a text shorter than the ending the subtraction would
  // wrap round and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Constants are read in a fixed order, not in one pass over whatever the file holds. Those checked
// before <fuelcount> have their values and those after it are still 0. The fault is reported
// twice: the log line adds a closing phrase, while the error ends with the bare message.
TEST(DataManagerTest, MissingFuelCountStopsTheReadingThereWithOneLogLine) {
  Loaded loaded("constant_no_fuelcount");
  DataManager& data = loaded.Data();
  EXPECT_EQ(data.DetectRange, 30);
  EXPECT_EQ(data.GenerateMinRange, 10);
  EXPECT_EQ(data.GenerateMaxRange, 25);
  EXPECT_EQ(data.AirCount, 3);
  EXPECT_EQ(data.MeteorCount, 4);
  EXPECT_FLOAT_EQ(data.AirDescRatio, 2.0f);
  EXPECT_EQ(data.FuelCount, 0);
  EXPECT_EQ(data.FuelDescRatio, 0.0f);
  EXPECT_EQ(data.PlayerTorque, 0.0f);
  EXPECT_EQ(data.VincentMaxDistance, 0.0f);
  EXPECT_EQ(data.PlayDialogueMinTime, 0.0f);
  ASSERT_EQ(loaded.Log().size(), 1u);
  EXPECT_TRUE(
      EndsWith(loaded.Log()[0], "<fuelcount> is missing. Read Constant Xml Exception Throw "))
      << loaded.Log()[0];
  EXPECT_NE(loaded.Log()[0].find("Xml/Voidrift_constant"), std::string::npos);
  EXPECT_TRUE(EndsWith(loaded.Error, "<fuelcount> is missing.")) << loaded.Error;
}

// A constant without text of its own (attribute form, empty element) or with text that is no
// number stops the reading at that constant: the ones before it are read, the rest stay 0.
TEST(DataManagerTest, UnusableConstantStopsTheReadingAtItself) {
  struct Case {
    const char* fixture;
    const char* logEnd;
  };
  // A value given as an attribute is treated like an empty element, so the first two fixtures
  // share one message. Text that is present but unusable is quoted instead.
  const Case cases[] = {
      {"constant_attribute", "<meteoriteCount> has no text of its own."},
      {"constant_empty", "<meteoriteCount> has no text of its own."},
      {"constant_not_number", "<meteoriteCount> \"four\" is not a whole number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Loaded loaded(c.fixture);
    EXPECT_EQ(loaded.Data().AirCount, 3);
    EXPECT_EQ(loaded.Data().MeteorCount, 0);
    // The air ratio is read after the meteor count, so it must still be 0.
    EXPECT_EQ(loaded.Data().AirDescRatio, 0.0f);
    ASSERT_EQ(loaded.Log().size(), 1u);
    EXPECT_TRUE(
        EndsWith(loaded.Log()[0], std::string(c.logEnd) + " Read Constant Xml Exception Throw "))
        << loaded.Log()[0];
    EXPECT_NE(loaded.Log()[0].find("line 7"), std::string::npos) << loaded.Log()[0];
    EXPECT_TRUE(EndsWith(loaded.Error, c.logEnd)) << loaded.Error;
  }
}

// The shipped constants with one value changed: start-up stops, naming the values that do not
// fit together, and nothing is logged beyond the one line a value that does not parse gives.
TEST(DataManagerTest, ConstantsPlayCannotUseStopStartUpNamingThem) {
  struct Case {
    const char* element;
    const char* value;
    const char* says;
  };
  // Each case changes one value and leaves the other shipped ones, so several messages quote
  // shipped numbers and must be updated with that file. With <detectrange> set to 10, for example,
  // the value is fine by itself, but the shipped <generateMaxRange> of 16 now lies beyond it and
  // is the one named. The 39-digit value still fits a float, so it gets past parsing, is refused
  // by the range check and is printed as 3e+38.
  const Case cases[] = {
      {"detectrange", "abc", "<detectrange> \"abc\" is not a whole number."},
      {"detectrange", "-1", "<detectrange> -1 must be above 0"},
      {"detectrange", "0", "<detectrange> 0 must be above 0"},
      {"detectrange", "10", "<generateMaxRange> 16 must not be beyond <detectrange> 10"},
      {"generateMinRange", "100", "<generateMinRange> 100 must be below <generateMaxRange> 16"},
      {"generateMinRange", "16", "<generateMinRange> 16 must be below <generateMaxRange> 16"},
      {"generateMinRange", "-5", "<generateMinRange> -5 must be 0 to 1000"},
      {"generateMaxRange", "31", "<generateMaxRange> 31 must not be beyond <detectrange> 30"},
      {"aircount", "2147483647", "<aircount> 2147483647 must be 0 to 500"},
      {"meteoriteCount", "1000000000", "<meteoriteCount> 1000000000 must be 0 to 500"},
      {"meteoriteCount", "-1", "<meteoriteCount> -1 must be 0 to 500"},
      {"annMinDistance", "90", "<annMinDistance> 90 must not be above <annMaxDistance> 80"},
      // Values that read well but leave no game: air gone at once or never going, an astronaut
      // that cannot turn or spins away, crew beyond reach, lines shown for no time.
      {"airDescRatio", "300000000000000000000000000000000000000",
       "<airDescRatio> 3e+38 must be above 0 and at most 100"},
      {"airDescRatio", "-1", "<airDescRatio> -1 must be above 0 and at most 100"},
      {"playertorque", "0", "<playertorque> 0 must be above 0 and at most 100"},
      {"playertorque", "300000000000000000000000000000000000000",
       "<playertorque> 3e+38 must be above 0 and at most 100"},
      {"alexMaxDistance", "300000000000000000000000000000000000000",
       "<alexMaxDistance> 3e+38 must be 0 to 1000"},
      {"vincentMinDistance", "-3", "<vincentMinDistance> -3 must be 0 to 1000"},
      {"playTimePerText", "-0.5", "<playTimePerText> -0.5 must be 0 to 10"},
      {"playDialogueMinTime", "600", "<playDialogueMinTime> 600 must be 0 to 60"},
      {"fuelcount", "-1", "<fuelcount> -1 must be above 0 and at most 100000"},
      {"fuelDescRatio", "-2", "<fuelDescRatio> -2 must be 0 to 1000"},
      {"vincentMaxDistance", "1",
       "<vincentMinDistance> 30 must not be above <vincentMaxDistance> 1"},
  };
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voidrift-constants-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.value);
    // The copy of the dialogue file below fails if its destination exists, so the folder must go
    // before each case.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Xml");
    std::ifstream in(std::filesystem::path(VOIDRIFT_DATA_DIR) / "Xml/Voidrift_constant.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string open = std::string("<") + c.element + ">";
    // Replaces what stands between the opening tag and the next '<': for "10",
    // <detectrange>30</detectrange> becomes <detectrange>10</detectrange>. The shipped file must
    // contain the element, written without attributes.
    const std::size_t start = text.find(open) + open.size();
    text.replace(start, text.find('<', start) - start, c.value);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Loaded reads it.
    std::ofstream(folder / "Xml/Voidrift_constant.xml") << text;
    std::filesystem::copy(std::filesystem::path(VOIDRIFT_DATA_DIR) / "Xml/Voidrift_dialogue.xml",
                          folder / "Xml/Voidrift_dialogue.xml");
    Loaded loaded(folder);
    EXPECT_NE(loaded.Error.find("Xml/Voidrift_constant"), std::string::npos) << loaded.Error;
    EXPECT_NE(loaded.Error.find(c.says), std::string::npos) << loaded.Error;
  }
  std::filesystem::remove_all(folder);
}

TEST(DataManagerTest, FirstOfTwoElementsOfOneNameCountsWhereverItStands) {
  Loaded loaded("constant_two_aircount");
  EXPECT_EQ(loaded.Data().AirCount, 7);
  // This constant is read late, so its value shows that the duplicate did not stop the reading.
  EXPECT_FLOAT_EQ(loaded.Data().PlayDialogueMinTime, 2.5f);
  EXPECT_TRUE(loaded.Log().empty());
}

TEST(DataManagerTest, AnnsKeysKeepTheOrderOfFirstAppearanceAndLinesTheirFileOrder) {
  Loaded loaded("dialogue_rules");
  const GameClient::DialogueGroups& ann = loaded.Data().GetDialuges(EUnitType::Ann);
  EXPECT_EQ(ann.Keys(), (std::vector<int>{30, 10}));
  const std::vector<DialogueData>* thirty = ann.Find(30);
  ASSERT_NE(thirty, nullptr);
  ASSERT_EQ(thirty->size(), 2u);
  EXPECT_EQ((*thirty)[0].Index, 1);
  EXPECT_EQ((*thirty)[1].Index, 4);
  // Compared as a whole, so children in an unusual order must still reach their own fields. The
  // blanks around the English text belong to it.
  const DialogueData expectedTen{3,
                                 EUnitType::Ann,
                                 DialogueEventType::Return,
                                 EFaceType::Ann,
                                 "Ann at ten, children in any order",
                                 10,
                                 "  Ann in English & kept  "};
  ASSERT_NE(ann.Find(10), nullptr);
  EXPECT_EQ(ann.Find(10)->at(0), expectedTen);
  EXPECT_EQ((*thirty)[0].English, "") << "a line without its English has none";
}

// Decoding happens after the markup is recognised, so the decoded angle brackets stay text and do
// not become an element.
TEST(DataManagerTest, TextKeepsItsWhiteSpaceAndDecodesEntities) {
  Loaded loaded("dialogue_rules");
  EXPECT_EQ(loaded.Data().GetDialuges(EUnitType::Ann).Find(30)->at(1).Text,
            "  spaced  & <decoded>  ");
}

// A missing text does not cost the line its place, unlike a missing unit or an unreadable
// distance.
TEST(DataManagerTest, LineWithoutTextIsStoredWithTheEmptyText) {
  Loaded loaded("dialogue_rules");
  const GameClient::DialogueGroups& vincent = loaded.Data().GetDialuges(EUnitType::Vincent);
  EXPECT_EQ(vincent.Keys(), (std::vector<int>{70}));
  ASSERT_EQ(vincent.Find(70)->size(), 1u);
  EXPECT_EQ(vincent.Find(70)->at(0).Text, "");
  EXPECT_EQ(vincent.Find(70)->at(0).Index, 5);
}

// Inside a dialogue line the last child of a name counts, the opposite of the constants, where the
// first one does.
TEST(DataManagerTest, LaterChildOfOneNameWinsAndStrayTextIsNotUsed) {
  Loaded loaded("dialogue_rules");
  const GameClient::DialogueGroups& alex = loaded.Data().GetDialuges(EUnitType::Alex);
  EXPECT_EQ(alex.Keys(), (std::vector<int>{60}));
  EXPECT_EQ(alex.Find(60)->at(0).Text, "second wins");
}

// Unit 5, a distance that is no number and a unit given only as an attribute: each line is
// dropped with one log line naming its place; every other line is stored.
TEST(DataManagerTest, UnusableLinesAreDroppedOneLogLineEach) {
  Loaded loaded("dialogue_rules");
  // Each ending names the line in the file and the index of the dialogue entry, and the log keeps
  // the order of the file.
  const std::vector<std::string> expectedEnds = {
      "line 5: dialogue 2: <unitindex> 5 is not 0 to 3. Parse Dialogue Exception Throw ! ",
      "line 11: dialogue 6: <distance> \"far\" is not a whole number. Parse Dialogue Exception "
      "Throw ! ",
      "line 13: dialogue 8: <unitindex> is missing. Parse Dialogue Exception Throw ! ",
  };
  ASSERT_EQ(loaded.Log().size(), expectedEnds.size());
  for (std::size_t i = 0; i < expectedEnds.size(); ++i) {
    EXPECT_TRUE(EndsWith(loaded.Log()[i], expectedEnds[i])) << loaded.Log()[i];
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(loaded.Log()[i].rfind("Xml/Voidrift_dialogue: ", 0), 0u) << loaded.Log()[i];
  }
  std::size_t stored = 0;
  for (EUnitType unit : {EUnitType::None, EUnitType::Vincent, EUnitType::Ann, EUnitType::Alex})
    for (const auto& group : loaded.Data().GetDialuges(unit)) stored += group.second.size();
  // Three lines belong to Ann and one each to None, Vincent and Alex.
  EXPECT_EQ(stored, 6u);
}

TEST(DataManagerTest, NoneHasItsOwnMapAndAValueWithoutOneGetsAnEmptyMapAndALogLine) {
  Loaded loaded("dialogue_rules");
  // Loading this fixture has already logged its dropped lines, so only growth from here on counts.
  const std::size_t before = loaded.Log().size();
  EXPECT_EQ(Keys(loaded.Data(), EUnitType::None), (std::vector<int>{0}));
  EXPECT_EQ(loaded.Log().size(), before);
  // 7 is outside the enum's units; the lookup must answer with an empty map instead of throwing.
  EXPECT_TRUE(loaded.Data().GetDialuges(static_cast<EUnitType>(7)).empty());
  ASSERT_EQ(loaded.Log().size(), before + 1);
  EXPECT_TRUE(EndsWith(loaded.Log().back(), ".Dialgue Doens't hans this key ! "));
}

// A known unit without lines is an ordinary case and stays silent; only a value that is no unit is
// logged.
TEST(DataManagerTest, CrewMemberWithoutLinesGetsAnEmptyMapWithoutLogLine) {
  Loaded loaded("constant_two_aircount");
  EXPECT_TRUE(loaded.Data().GetDialuges(EUnitType::Vincent).empty());
  EXPECT_TRUE(loaded.Log().empty());
}

TEST(DataManagerTest, InitAgainStartsTheDialogueMapsAfresh) {
  Loaded loaded("dialogue_rules");
  loaded.Data().Init();
  // Were the second Init to add to the old maps, the group for 30 would hold four lines.
  EXPECT_EQ(loaded.Data().GetDialuges(EUnitType::Ann).Find(30)->size(), 2u);
}

TEST(DataManagerTest, BrokenInstallationNamesTheFile) {
  struct Case {
    const char* fixture;
    const char* file;
    const char* what;
  };
  // A missing file is named by its full file name, while malformed XML is named without the
  // extension but with the line where parsing failed.
  const Case cases[] = {
      {"broken_no_constant", "Xml/Voidrift_constant.xml", "the data file is missing"},
      {"broken_no_dialogue", "Xml/Voidrift_dialogue.xml", "the data file is missing"},
      {"broken_bad_constant", "Xml/Voidrift_constant: line 8", "not well-formed XML"},
      {"broken_bad_dialogue", "Xml/Voidrift_dialogue: line 3", "not well-formed XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    VoidriftTest::TestRuntime test(VoidriftTest::GameSetup(1, Fixture(c.fixture)));
    try {
      DataManager::Instance().Init();
      // Reached only when Init returns, which is itself the failure here.
      ADD_FAILURE() << "no error";
    } catch (const GameClient::BrokenInstallation& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
  }
}

// Each entry's text is gathered from everything inside it: 40,000 nested entries took minutes.
TEST(DataManagerTest, NestingBeyondItsBoundIsABrokenInstallationFoundAtOnce) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voidrift-nesting-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "Xml");
  std::filesystem::copy_file(std::filesystem::path(VOIDRIFT_DATA_DIR) / "Xml/Voidrift_constant.xml",
                             folder / "Xml/Voidrift_constant.xml",
                             std::filesystem::copy_options::overwrite_existing);
  const auto nested = [&](int depth) {
    std::string text = "<dialogues>\n";
    for (int i = 0; i < depth; ++i) text += "<dialogue>";
    for (int i = 0; i < depth; ++i) text += "</dialogue>";
    std::ofstream(folder / "Xml/Voidrift_dialogue.xml") << text << "\n</dialogues>\n";
  };
  nested(40000);
  {
    Loaded loaded(folder);
    EXPECT_EQ(loaded.Error, "Xml/Voidrift_dialogue: line 2: elements nested deeper than 32 levels");
  }
  nested(31);  // with <dialogues>, 32 levels: allowed
  {
    Loaded loaded(folder);
    // The innermost entries have neither unit nor distance, yet within the bound that does not
    // make the installation broken.
    EXPECT_EQ(loaded.Error, "");
  }
  std::filesystem::remove_all(folder);
}

TEST(DataManagerTest, InstanceLivesOnAnObjectOfItsOwnThatKeepsAcrossScenes) {
  VoidriftTest::TestRuntime test(VoidriftTest::GameSetup(1, Fixture("dialogue_rules")));
  DataManager& first = DataManager::Instance();
  // Holding the old manager keeps its memory in use, so the new one cannot land on the same
  // address and make the comparison below meaningless.
  const std::shared_ptr<engine::Object> keep = first.shared_from_this();
  EXPECT_EQ(&DataManager::Instance(), &first);
  engine::GameObject& object = first.GetGameObject();
  EXPECT_EQ(object.Name(), "_DataManager");
  EXPECT_TRUE(object.KeepsAcrossScenes());
  test.Rt.GetScene().DestroyNow(object);
  // Destroying the object does not end the use of the manager: the next call to Instance makes a
  // new one.
  DataManager& again = DataManager::Instance();
  EXPECT_NE(&again, &first);
  EXPECT_TRUE(again.GetGameObject().IsAlive());
}

// The shipped data: every constant read, no line dropped, and for each crew member approach and
// return groups both below 50 and at or above it, with portraits of the speaker or the player.
TEST(DataManagerTest, ShippedDataFilesLoadCleanly) {
  VoidriftTest::TestRuntime test(VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR));
  DataManager& data = DataManager::Instance();
  data.Init();
  // Dropped lines are logged, so an empty log also proves that no dialogue line was lost.
  EXPECT_TRUE(test.Rt.GetLog().Lines().empty());
  EXPECT_GT(data.PlayDialogueMinTime, 0.0f);
  EXPECT_LE(data.GenerateMaxRange, data.DetectRange + 1) << "placed objects must count as near";
  EXPECT_LT(data.GenerateMinRange, data.GenerateMaxRange);
  const struct {
    EUnitType unit;
    EFaceType face;
  } crew[] = {{EUnitType::Vincent, EFaceType::Vincent},
              {EUnitType::Ann, EFaceType::Ann},
              {EUnitType::Alex, EFaceType::Alex}};
  for (const auto& member : crew) {
    SCOPED_TRACE(static_cast<int>(member.unit));
    // Gathered over all groups of one crew member: a single line of a kind on each side of the
    // boundary is enough.
    bool approachLow = false, approachHigh = false, returnLow = false, returnHigh = false;
    for (const auto& [distance, lines] : data.GetDialuges(member.unit)) {
      for (const DialogueData& line : lines) {
        EXPECT_TRUE(line.Face == member.face || line.Face == EFaceType::Player) << line.Text;
        EXPECT_FALSE(line.Text.empty());
        EXPECT_FALSE(line.English.empty())
            << "every line is followed in English too: " << line.Text;
        // A distance of exactly 50 belongs to the high side.
        const bool low = distance < 50;
        if (line.EventType == DialogueEventType::Approche)
          (low ? approachLow : approachHigh) = true;
        if (line.EventType == DialogueEventType::Return) (low ? returnLow : returnHigh) = true;
      }
    }
    EXPECT_TRUE(approachLow && approachHigh && returnLow && returnHigh);
  }
}

}  // namespace
