#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Callback.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::DialogueData;
using GameClient::EFaceType;
using Voidrift::UI::Ingame;

// Exact in binary, so shown times add up without rounding.
constexpr float kTick = 0.25f;
// Seconds a character: eight take 4 seconds, while three would take 1.5 and are raised to the
// minimum.
constexpr float kPerCharacter = 0.5f;
constexpr float kMinimum = 2.0f;  // lines of up to 4 characters get the minimum

// The defaults stay out of the way: distance 10 gives the near background and no face leaves the
// portrait as it is.
DialogueData Line(std::string text, int distance = 10, EFaceType face = EFaceType::None) {
  DialogueData line;
  line.Text = std::move(text);
  line.Distance = distance;
  line.Face = face;
  return line;
}

class IngameDialogueTest : public ::testing::Test {
 protected:
  IngameDialogueTest() : screen(Instantiate<Ingame>(rt, GameClient::PrefabPath::UI_INGAME)) {
    GameClient::DataManager& data = GameClient::DataManager::Instance();
    data.PlayTimePerText = kPerCharacter;
    data.PlayDialogueMinTime = kMinimum;
    GameClient::EventManager::Instance().AddEvent(
        GameClient::EventInfo::DIALOGUE_DONE,
        GameClient::Callback<>::Named("count", [this] { ++doneCount; }));
  }

  // Vincent in the screen's crew list, whose state the lines about him are checked against.
  Player::Vincent& AddVincent() {
    Player::Vincent& vincent =
        rt.Rt.GetScene().CreateObject("Vincent").AddComponent<Player::Vincent>();
    vincent.UnitType = GameClient::EUnitType::Vincent;
    screen.Refugees->push_back(engine::RefTo<Player::AbstractRefugee>(vincent));
    return vincent;
  }
  static DialogueData VincentsLine(std::string text, GameClient::DialogueEventType when) {
    DialogueData line = Line(std::move(text));
    line.EUnitType = GameClient::EUnitType::Vincent;
    line.EventType = when;
    return line;
  }

  std::string Shown() const { return screen.Script->Text; }
  bool BoxShown() const { return screen.TextObj->ActiveSelf(); }

  // Ticks until the shown line is no longer `text`; how many ticks it stayed.
  int TicksShown(const std::string& text) {
    // The count includes the tick that took the line away. The last line of a group has no
    // successor to change the text, so the end of the dialogue stops the loop too, and the limit
    // of 1000 keeps a line that stays for good from hanging the test.
    int ticks = 0;
    while (Shown() == text && screen.IsPlayDialogue && ticks < 1000) {
      screen.Tick(kTick);
      ++ticks;
    }
    return ticks;
  }

  TestRuntime rt{ScreenSetup()};
  Ingame& screen;
  int doneCount = 0;
};

struct PacingCase {
  const char* Name;
  std::string Text;
  float Seconds;
};

TEST_F(IngameDialogueTest, ALineStaysForItsLengthOrTheMinimumUntilTheFirstTickPastIt) {
  // The six Hangul characters are 18 bytes in UTF-8, which counted as bytes would ask for 9
  // seconds instead of 3.
  const std::vector<PacingCase> cases = {
      {"eight characters", "abcdefgh", 4.0f},
      {"empty", "", kMinimum},
      {"three characters", "abc", kMinimum},
      {"exactly at the minimum", "abcd", kMinimum},
      {"Hangul counts characters, not bytes", "가나다라마바", 3.0f},
  };
  // Four seconds are 16 ticks of 0.25. On the 16th the time equals the duration and the line still
  // stands; the 17th passes it, hence the extra one.
  for (const PacingCase& c : cases) {
    screen.PlayDialogue({Line(c.Text), Line("next")});
    ASSERT_EQ(Shown(), c.Text) << c.Name;
    // Shown while its time is at most the duration, replaced on the tick that passes it.
    EXPECT_EQ(TicksShown(c.Text), static_cast<int>(c.Seconds / kTick) + 1) << c.Name;
    EXPECT_EQ(Shown(), "next") << c.Name;
    EXPECT_EQ(TicksShown("next"), static_cast<int>(kMinimum / kTick) + 1) << c.Name;
  }
  EXPECT_EQ(doneCount, static_cast<int>(cases.size()));
}

TEST_F(IngameDialogueTest, AGroupEndsWithDoneAndHidesTheBoxThenTheNextGroupStartsVisible) {
  EXPECT_FALSE(BoxShown());
  screen.PlayDialogue({Line("one"), Line("two")});
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(screen.IsPlayDialogue);
  TicksShown("one");
  EXPECT_EQ(Shown(), "two");
  EXPECT_EQ(doneCount, 0);
  TicksShown("two");
  EXPECT_EQ(doneCount, 1);
  EXPECT_FALSE(screen.IsPlayDialogue);
  EXPECT_FALSE(BoxShown());

  // A queue that starts the next group from inside the event: that group shows at once.
  GameClient::EventManager::Instance().AddEvent(GameClient::EventInfo::DIALOGUE_DONE,
                                                GameClient::Callback<>::Named("queue", [this] {
                                                  // Relies on the fixture's handler having run first:
                                                  // the end of "three" takes the count from 1 to 2
                                                  // before it is read here.
                                                  if (doneCount == 2)
                                                    screen.PlayDialogue({Line("queued")});
                                                }));
  screen.PlayDialogue({Line("three")});
  TicksShown("three");
  EXPECT_EQ(doneCount, 2);
  // The finished group must be put away before the event is raised. Done afterwards, that would
  // hide the box of the group just begun.
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(screen.IsPlayDialogue);
  EXPECT_EQ(Shown(), "queued");
}

// Lines queued behind others come up late: one that is no longer true when its turn comes is
// never started, the rest of the group plays on.
TEST_F(IngameDialogueTest, ALineNoLongerTrueIsNotStarted) {
  Player::Vincent& vincent = AddVincent();
  const auto of = VincentsLine;
  using When = GameClient::DialogueEventType;
  using Player::EUnitState;
  const struct {
    const char* Name;
    EUnitState Before;  // as the group starts
    EUnitState During;  // from the end of its first line
    std::vector<DialogueData> Group;
    std::vector<std::string> Played;
  } cases[] = {
      {"taken in tow during the approach",
       EUnitState::Approch,
       EUnitState::Return,
       {of("on my way", When::Approche), of("hurry", When::Approche), of("thanks", When::Return),
        Line("no one's")},
       {"on my way", "thanks", "no one's"}},
      {"home before the return lines' turn",
       EUnitState::Return,
       EUnitState::Arrive,
       {of("hold on", When::Return), of("almost there", When::Return), Line("no one's")},
       {"hold on", "no one's"}},
      {"in tow before the group starts",
       EUnitState::Return,
       EUnitState::Return,
       {of("on my way", When::Approche)},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const int doneBefore = doneCount;
    vincent.UnitState = c.Before;
    screen.PlayDialogue(c.Group);
    std::vector<std::string> played;
    while (screen.IsPlayDialogue && played.size() < 10) {
      played.push_back(Shown());
      vincent.UnitState = c.During;
      TicksShown(played.back());
    }
    EXPECT_EQ(played, c.Played);
    EXPECT_EQ(doneCount, doneBefore + 1) << "the group ends as usual";
    EXPECT_FALSE(BoxShown());
  }
}

// A line overtaken while it shows ("on my way" as Vincent is caught, "hold on" as he is home)
// gives way at the next tick: to the next line still true, or the box hides and the group ends.
TEST_F(IngameDialogueTest, ALineThatStopsBeingTrueWhileShownIsCutAtTheNextTick) {
  Player::Vincent& vincent = AddVincent();
  const auto of = VincentsLine;
  using When = GameClient::DialogueEventType;
  using Player::EUnitState;
  const struct {
    const char* Name;
    EUnitState Before;
    EUnitState After;  // from the second tick of the first line
    std::vector<DialogueData> Group;
    std::string Next;  // shown after the cut; empty: the box is hidden
  } cases[] = {
      {"caught during his approach line",
       EUnitState::Approch,
       EUnitState::Return,
       {of("I'm on my way to you, Vincent", When::Approche), Line("no one's")},
       "no one's"},
      {"home during his last return line",
       EUnitState::Return,
       EUnitState::Arrive,
       {of("hold on, nearly home", When::Return)},
       ""},
      {"still true: it plays its time",
       EUnitState::Approch,
       EUnitState::Approch,
       {of("I'm on my way to you, Vincent", When::Approche)},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const int doneBefore = doneCount;
    vincent.UnitState = c.Before;
    screen.PlayDialogue(c.Group);
    const std::string first = Shown();
    screen.Tick(kTick);
    ASSERT_EQ(Shown(), first);
    vincent.UnitState = c.After;
    const int ticks = TicksShown(first);
    if (c.Before == c.After)
      EXPECT_GT(ticks, 1) << "a true line is not cut";
    else
      EXPECT_EQ(ticks, 1) << "cut at the next tick";
    if (c.Next.empty()) {
      EXPECT_FALSE(BoxShown());
      EXPECT_EQ(doneCount, doneBefore + 1);
    } else {
      EXPECT_TRUE(BoxShown());
      EXPECT_EQ(Shown(), c.Next);
      TicksShown(c.Next);
      EXPECT_EQ(doneCount, doneBefore + 1);
    }
  }
}

// The box keeps clear of where the astronaut is going: at the bottom while it heads up the screen
// or the member it goes for is up there, at the top otherwise.
TEST_F(IngameDialogueTest, TheBoxStandsAwayFromWhereTheAstronautIsGoing) {
  engine::GameObject& astronaut = rt.Rt.GetScene().CreateObject("MainPlayer");
  screen.MainPlayerTr = astronaut.TransformRef();
  Player::Vincent& vincent =
      rt.Rt.GetScene().CreateObject("Vincent").AddComponent<Player::Vincent>();
  vincent.UnitType = GameClient::EUnitType::Vincent;
  vincent.UnitState = Player::EUnitState::Approch;
  screen.Refugees->push_back(engine::RefTo<Player::AbstractRefugee>(vincent));
  const struct {
    const char* Name;
    float HeadingDegrees;  // 0 faces up the screen
    glm::vec3 Vincent;
    bool AtBottom;
  } cases[] = {
      {"heading up to a member above", 0.0f, {2, 20, 0}, true},
      {"heading down to a member below", 180.0f, {-2, -20, 0}, false},
      {"heading right to a member above and right", -90.0f, {20, 8, 0}, true},
      {"heading left to a member below and left", 90.0f, {-20, -8, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    astronaut.GetTransform().SetEulerAngles({0.0f, 0.0f, c.HeadingDegrees});
    vincent.GetTransform().SetPosition(c.Vincent);
    screen.PlayDialogue({Line("line")});
    const engine::RectTransform& box = *screen.TextObj->GetComponent<engine::RectTransform>();
    EXPECT_EQ(box.AnchorMin.y, c.AtBottom ? 0.0f : 1.0f);
    EXPECT_EQ(box.Pivot.y, c.AtBottom ? 0.0f : 1.0f);
    EXPECT_EQ(box.AnchoredPosition().y > 0.0f, c.AtBottom);
    TicksShown("line");
  }
}

TEST_F(IngameDialogueTest, TimeCountsOnlyInTheScreensTick) {
  screen.PlayDialogue({Line("one"), Line("two")});
  rt.Frames(600);  // ten seconds of frames without the play state's tick
  EXPECT_EQ(Shown(), "one");
}

TEST_F(IngameDialogueTest, LinesBelowFiftyUseTheNearBackgroundFromFiftyOnTheFar) {
  for (const auto& [distance, nearShown] :
       std::vector<std::pair<int, bool>>{{0, true}, {49, true}, {50, false}, {90, false}}) {
    // Replaces the group of the row before, which is still playing. No tick is needed, as the
    // background is chosen when the line is put up.
    screen.PlayDialogue({Line("line", distance)});
    EXPECT_EQ(screen.TextBgr1->GetGameObject().ActiveSelf(), nearShown) << distance;
    EXPECT_EQ(screen.TextBgr2->GetGameObject().ActiveSelf(), !nearShown) << distance;
  }
}

// The far box carries the radio's tag: a member in tow talks from beside the astronaut, so its
// lines (and the astronaut's to it) take the near box however far the way home still is.
TEST_F(IngameDialogueTest, AMemberInTowIsNotOnTheRadio) {
  Player::Vincent& vincent = AddVincent();
  using When = GameClient::DialogueEventType;
  using Player::EUnitState;
  const struct {
    const char* Name;
    EUnitState State;
    When EventType;
    int Distance;
    bool Radio;
  } cases[] = {
      {"far off, calling", EUnitState::Approch, When::Approche, 90, true},
      {"near, calling", EUnitState::Approch, When::Approche, 30, false},
      {"in tow, far from home", EUnitState::Return, When::Return, 90, false},
      {"in tow, near home", EUnitState::Return, When::Return, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    vincent.UnitState = c.State;
    DialogueData line = VincentsLine("line", c.EventType);
    line.Distance = c.Distance;
    screen.PlayDialogue({line});
    ASSERT_EQ(Shown(), "line");
    EXPECT_EQ(screen.TextBgr2->GetGameObject().ActiveSelf(), c.Radio);
    EXPECT_EQ(screen.TextBgr1->GetGameObject().ActiveSelf(), !c.Radio);
    TicksShown("line");
  }
}

TEST_F(IngameDialogueTest, ThePortraitFollowsTheLinesFaceAndStaysForNone) {
  ASSERT_EQ(screen.Portrait.size(), 4u);
  // The order of the rows matters: None and the value 9 must keep the portrait of the row before,
  // 2 after Ann and 3 after Alex.
  const std::vector<std::pair<EFaceType, std::size_t>> faces = {
      {EFaceType::Ann, 2},  {EFaceType::None, 2},           {EFaceType::Player, 0},
      {EFaceType::Alex, 3}, {static_cast<EFaceType>(9), 3}, {EFaceType::Vincent, 1}};
  for (const auto& [face, expected] : faces) {
    screen.PlayDialogue({Line("line", 10, face)});
    EXPECT_TRUE(screen.Face->GetPicture() == screen.Portrait[expected])
        << "face " << static_cast<int>(face);
  }
}

TEST_F(IngameDialogueTest, EachLineShowsItsEnglishUnderItInSmallerTypeAndItsSpeakerByName) {
  DialogueData ann = Line("가나다라마바", 10, EFaceType::Ann);
  ann.English = "Six Hangul characters, and a much longer English line under them";
  DialogueData own = Line("abcd", 10, EFaceType::Player);
  screen.PlayDialogue({ann, own});
  EXPECT_EQ(screen.English->Text, ann.English);
  EXPECT_NE(screen.Speaker->Text.find("Ann"), std::string::npos) << screen.Speaker->Text;
  // Under the line: its top no higher than the line's bottom, in the same box, and smaller.
  const auto& line = *screen.Script->GetGameObject().GetComponent<engine::RectTransform>();
  const auto& english = *screen.English->GetGameObject().GetComponent<engine::RectTransform>();
  // The anchored positions compared next are measured in the parent, so they need the same one.
  EXPECT_EQ(line.GetTransform().Parent(), english.GetTransform().Parent());
  EXPECT_LE(english.AnchoredPosition().y, line.AnchoredPosition().y - line.SizeDelta.y);
  EXPECT_LT(screen.English->FontSize, screen.Script->FontSize);
  // The time is the Korean line's alone: six characters, three seconds.
  EXPECT_EQ(TicksShown(ann.Text), static_cast<int>(3.0f / kTick) + 1);
  ASSERT_EQ(Shown(), own.Text);
  EXPECT_EQ(screen.English->Text, "") << "a line without English clears the last one";
  EXPECT_NE(screen.Speaker->Text.find("Astronaut"), std::string::npos) << screen.Speaker->Text;
}

TEST_F(IngameDialogueTest, AnEmptyGroupEndsAtOnceSoTheQueueMovesOn) {
  std::vector<std::vector<DialogueData>> queue = {{Line("after the empty one")}};
  GameClient::EventManager::Instance().AddEvent(
      GameClient::EventInfo::DIALOGUE_DONE, GameClient::Callback<>::Named("queue", [&] {
        if (queue.empty()) return;
        // Taken off the queue before it is played: an empty group raises the event inside
        // PlayDialogue, and this handler would then meet the same entry again.
        std::vector<DialogueData> next = std::move(queue.front());
        queue.erase(queue.begin());
        screen.PlayDialogue(std::move(next));
      }));

  screen.PlayDialogue({});
  // No tick has run: the event came from inside PlayDialogue, and the queued group was already up
  // when the call returned.
  EXPECT_EQ(doneCount, 1);
  EXPECT_TRUE(screen.IsPlayDialogue);
  EXPECT_EQ(Shown(), "after the empty one");
  EXPECT_TRUE(BoxShown());

  TicksShown("after the empty one");
  EXPECT_EQ(doneCount, 2);
  screen.PlayDialogue({});
  EXPECT_EQ(doneCount, 3);
  EXPECT_FALSE(screen.IsPlayDialogue);
  EXPECT_FALSE(BoxShown());
  // With nothing playing, a tick must not raise the event a second time.
  screen.Tick(kTick);
  EXPECT_EQ(doneCount, 3);
}

}  // namespace
}  // namespace ScreensTest
