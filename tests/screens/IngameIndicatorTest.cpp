#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Vincent.h"
#include "screens/ArrowPlacement.h"
#include "screens/Ingame.h"
#include "screens/LabelPlacement.h"
#include "screens/MuteIndicator.h"
#include "screens/ingame/IngameRescueCount.h"
#include "tests/screens/ArrowSight.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::EUnitType;
using Voidrift::UI::Ingame;

constexpr glm::vec3 kPlayer{12.0f, -7.0f, 0.0f};

// The turn between two angles in degrees, in [0, 180].
float AngleBetween(float a, float b) {
  // Needed because 180 and -180 are the same turn: their plain difference is 360, which fmod
  // brings to 0. For -170 and 180 the difference is 350, and the shorter way round is 10.
  const float turn = std::fmod(std::fabs(a - b), 360.0f);
  return turn > 180.0f ? 360.0f - turn : turn;
}

class IngameIndicatorTest : public ::testing::Test {
 protected:
  IngameIndicatorTest() : screen(Instantiate<Ingame>(rt, GameClient::PrefabPath::UI_INGAME)) {
    engine::Scene& scene = rt.Rt.GetScene();
    engine::GameObject& player = scene.CreateObject("MainPlayer");
    player.GetTransform().SetPosition(kPlayer);
    engine::GameObject& command = scene.CreateObject("Command");
    command.GetTransform().SetPosition(kPlayer + glm::vec3(-30.0f, 0.0f, 0.0f));
    vincent = &AddCrew<Player::Vincent>("Vincent", EUnitType::Vincent);
    ann = &AddCrew<Player::Ann>("Ann", EUnitType::Ann);
    alex = &AddCrew<Player::Alex>("Alex", EUnitType::Alex);
    screen.MainPlayerTr = player.TransformRef();
    screen.CommandTr = command.TransformRef();
    AddMutedIcon(scene);
    GameClient::EventManager::Instance();  // made before the screen's first frame
    screen.StartRoutine(screen.OnEnter());
    rt.Frames(2);
  }

  // As the first scene has it: on a canvas of its own, top right under the pause button, hidden
  // while the sound is on.
  void AddMutedIcon(engine::Scene& scene) {
    engine::GameObject& holder = scene.CreateObject("MutedIcon");
    holder.AddComponent<engine::Canvas>().SortOrder = 110;
    mutedIcon = &scene.CreateObject("Icon", &holder);
    auto& rect = mutedIcon->AddComponent<engine::RectTransform>();
    // With anchor and pivot both at the top right, the icon covers 30 to 74 units in from the
    // right edge and 96 to 140 down from the top.
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {1.0f, 1.0f};
    rect.SizeDelta = {44.0f, 44.0f};
    rect.SetAnchoredPosition({-30.0f, -96.0f});
    mutedIcon->SetActive(false);
    // The component sits on the holder, which stays active while the icon itself is switched off.
    holder.AddComponent<Voidrift::UI::MuteIndicator>().Icon = mutedIcon->AsRef();
  }

  template <class Crew>
  Player::AbstractRefugee& AddCrew(const std::string& name, EUnitType type) {
    Crew& crew = rt.Rt.GetScene().CreateObject(name).AddComponent<Crew>();
    crew.UnitType = type;
    // The list holds references and does not own the crew, so a member can be destroyed while its
    // entry stays behind.
    screen.Refugees->push_back(engine::RefTo<Player::AbstractRefugee>(crew));
    return crew;
  }

  void PutAt(Player::AbstractRefugee& crew, glm::vec3 offset) {
    crew.GetTransform().SetPosition(kPlayer + offset);
  }

  static glm::vec3 LocalPosition(const engine::Ref<engine::RectTransform>& arrow) {
    return arrow->GetTransform().LocalPosition();
  }

  TestRuntime rt{ScreenSetup()};
  Ingame& screen;
  Player::AbstractRefugee* vincent = nullptr;
  Player::AbstractRefugee* ann = nullptr;
  Player::AbstractRefugee* alex = nullptr;
  engine::GameObject* mutedIcon = nullptr;
};

// Offset is in world units from the astronaut; Position is in canvas units from the centre of the
// screen.
struct ArrowCase {
  const char* Name;
  glm::vec3 Offset;
  glm::vec3 Position;
  float Rotation;
  std::string Label;
};

TEST_F(IngameIndicatorTest,
       AnArrowSitsOnTheClampedDirectionTurnedFromUpAndIsLabelledInWholeUnitsRoundedUp) {
  const std::vector<ArrowCase> cases = {
      {"straight up", {0, 5, 0}, {0, 360, 0}, 0.0f, "5m"},
      {"right", {37.9f, 0, 0}, {640, 0, 0}, -90.0f, "38m"},
      {"left", {-8, 0, 0}, {-640, 0, 0}, 90.0f, "8m"},
      {"down", {0, -3, 0}, {0, -360, 0}, 180.0f, "3m"},
      // The clamped point's angle, not the direction's.
      {"right and a little up", {8, 1, 0}, {640, 124.0347f, 0}, -79.0318f, "9m"},
      {"under a unit", {0.9f, 0, 0}, {640, 0, 0}, -90.0f, "1m"},
      {"on the player", {0, 0, 0}, {0, 0, 0}, 0.0f, "0m"},
      {"out of the plane keeps its depth", {0, 0, 2}, {0, 0, 1000}, 0.0f, "2m"},
  };
  for (const ArrowCase& c : cases) {
    PutAt(*vincent, c.Offset);
    rt.Frame();
    const glm::vec3 at = LocalPosition(screen.GreenArrow);
    EXPECT_NEAR(at.x, c.Position.x, 0.01f) << c.Name;
    EXPECT_NEAR(at.y, c.Position.y, 0.01f) << c.Name;
    EXPECT_NEAR(at.z, c.Position.z, 0.01f) << c.Name;
    EXPECT_NEAR(AngleBetween(screen.GreenArrow->Rotation(), c.Rotation), 0.0f, 0.01f) << c.Name;
    EXPECT_EQ(screen.GreenArrowText->Text, c.Label) << c.Name;
  }
}

TEST_F(IngameIndicatorTest, EachCrewMemberHasItsOwnArrowAndTheCommandModuleIsTheShip) {
  // Different edges and different distances, so two arrows or labels swapped would show.
  PutAt(*vincent, {0, 10, 0});
  PutAt(*ann, {20, 0, 0});
  PutAt(*alex, {0, -40, 0});
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.GreenArrow), glm::vec3(0, 360, 0));
  EXPECT_EQ(screen.GreenArrowText->Text, "10m");
  EXPECT_EQ(LocalPosition(screen.RedArrow), glm::vec3(640, 0, 0));
  EXPECT_EQ(screen.RedArrowText->Text, "20m");
  EXPECT_EQ(LocalPosition(screen.BlueArrow), glm::vec3(0, -360, 0));
  EXPECT_EQ(screen.BlueArrowText->Text, "40m");
  EXPECT_EQ(LocalPosition(screen.WhiteArrow), glm::vec3(-640, 0, 0));
  EXPECT_NEAR(screen.WhiteArrow->Rotation(), 90.0f, 0.01f);
  EXPECT_EQ(screen.WhiteArrowText->Text, "Ship");
}

// Towing shows: the HUD says who is in tow, in that member's colour, and the Ship's label how far
// the module is; with nobody in tow, neither.
TEST_F(IngameIndicatorTest, WhileTowingTheHudSaysWhoAndTheShipArrowHowFar) {
  PutAt(*ann, {3, 0, 0});
  const struct {
    Player::EUnitState Ann;
    bool Towing;
  } cases[] = {{Player::EUnitState::Approch, false},
               {Player::EUnitState::Return, true},
               {Player::EUnitState::Arrive, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Ann));
    ann->UnitState = c.Ann;
    rt.Frame();
    ASSERT_TRUE(screen.TowText);
    EXPECT_EQ(screen.TowText->GetGameObject().ActiveSelf(), c.Towing);
    if (c.Towing) {
      EXPECT_NE(screen.TowText->Text.find("Ann in tow"), std::string::npos) << screen.TowText->Text;
      EXPECT_GT(screen.TowText->Color.r, screen.TowText->Color.b) << "in Ann's red";
    }
    // The command module stands 30 units to the left; neither body here has a catching shape.
    EXPECT_EQ(screen.WhiteArrowText->Text, c.Towing ? "Ship 30m" : "Ship");
  }
}

// A delivery is a moment of its own: who came aboard and the count, in that member's colour,
// under the marks for a while (once, not again while it stays home), its mark swelling as it fills.
TEST_F(IngameIndicatorTest, ADeliverySaysWhoCameAboardForAWhile) {
  using Voidrift::UI::IngameRescueCount;
  ASSERT_TRUE(screen.AboardText);
  engine::GameObject& aboard = screen.AboardText->GetGameObject();
  ann->UnitState = Player::EUnitState::Return;
  rt.Frame();
  EXPECT_FALSE(aboard.ActiveSelf());
  ann->EventArrivePlayer();
  rt.Frame();
  ASSERT_TRUE(aboard.ActiveSelf());
  EXPECT_EQ(screen.AboardText->Text, "앤 탑승 · Ann aboard · 1/3");
  EXPECT_GT(screen.AboardText->Color.r, screen.AboardText->Color.b) << "in Ann's red";
  EXPECT_GT(screen.AnnHome->GetTransform().LocalScale().x, 1.3f);
  rt.Frames(static_cast<int>(IngameRescueCount::kPulseSeconds * 60.0f) + 2);
  EXPECT_TRUE(aboard.ActiveSelf());
  EXPECT_FLOAT_EQ(screen.AnnHome->GetTransform().LocalScale().x, 1.0f);
  rt.Frames(static_cast<int>(IngameRescueCount::kAboardSeconds * 60.0f));
  EXPECT_FALSE(aboard.ActiveSelf());
  EXPECT_TRUE(screen.AnnHome->ActiveSelf());

  // The next delivery counts on; a tow taken meanwhile has the place under the marks.
  vincent->UnitState = Player::EUnitState::Return;
  vincent->EventArrivePlayer();
  rt.Frame();
  EXPECT_EQ(screen.AboardText->Text, "빈센트 탑승 · Vincent aboard · 2/3");
  alex->UnitState = Player::EUnitState::Return;
  rt.Frame();
  EXPECT_FALSE(aboard.ActiveSelf());
  EXPECT_TRUE(screen.TowText->GetGameObject().ActiveSelf());
}

// A member delivered from the tether's length climbs into the module for a moment: the count says
// home at once, the line says aboard once it is inside and no longer drawn out there, not while it
// still floats beside the ship.
TEST_F(IngameIndicatorTest, TheDeliveryLineWaitsUntilTheMemberIsInside) {
  engine::GameObject& command = *rt.Rt.GetScene().Find("Command");
  ann->Command = command.TransformRef();
  ann->GetTransform().SetPosition(command.GetTransform().Position() + glm::vec3(5, 0, 0));
  ann->UnitState = Player::EUnitState::Return;
  rt.Frame();
  ann->EventArrivePlayer();
  int climbing = 0;
  while (!ann->IsAboard() && climbing < 600) {
    rt.Frame();
    ++climbing;
    if (ann->IsAboard()) break;
    ASSERT_TRUE(ann->GetGameObject().ActiveSelf()) << "drawn while it climbs";
    EXPECT_FALSE(screen.AboardText->GetGameObject().ActiveSelf()) << "frame " << climbing;
    EXPECT_EQ(screen.RescuedText->Text, "1/3") << "frame " << climbing;
  }
  EXPECT_GT(climbing, 10) << "a climb to see";
  ASSERT_TRUE(ann->IsAboard());
  EXPECT_FALSE(ann->GetGameObject().ActiveSelf());
  rt.Frame();
  EXPECT_TRUE(screen.AboardText->GetGameObject().ActiveSelf());
  EXPECT_EQ(screen.RescuedText->Text, "1/3");
}

TEST_F(IngameIndicatorTest, LabelsStayUprightWhileTheirArrowsTurn) {
  PutAt(*ann, {20, 0, 0});
  rt.Frame();
  ASSERT_NEAR(screen.RedArrow->Rotation(), -90.0f, 0.01f);
  // Sends the x axis through the label's rotation. An upright label leaves it at (1, 0, 0); one
  // turned along with its arrow by -90 degrees would send it to (0, -1, 0).
  const glm::vec3 labelRight = screen.RedArrowText->GetTransform().Rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(labelRight.x, 1.0f, 1e-4f);
  EXPECT_NEAR(labelRight.y, 0.0f, 1e-4f);
}

TEST_F(IngameIndicatorTest, TakingACrewMemberInTowHidesOnlyItsArrowWhichStillFollows) {
  const std::vector<std::pair<EUnitType, engine::Ref<engine::RectTransform>*>> cases = {
      {EUnitType::Vincent, &screen.GreenArrow},
      {EUnitType::Ann, &screen.RedArrow},
      {EUnitType::Alex, &screen.BlueArrow}};
  // Grows through the loop: after each event the arrows taken before must still be hidden and the
  // others still shown.
  std::vector<engine::Ref<engine::RectTransform>*> hidden;
  for (const auto& [type, arrow] : cases) {
    GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::INDICATOR_EVENT, type);
    hidden.push_back(arrow);
    for (auto* each : {&screen.GreenArrow, &screen.RedArrow, &screen.BlueArrow}) {
      const bool shouldHide = std::find(hidden.begin(), hidden.end(), each) != hidden.end();
      EXPECT_EQ((*each)->GetGameObject().ActiveSelf(), !shouldHide)
          << "after " << static_cast<int>(type);
    }
  }
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::INDICATOR_EVENT,
                                                   EUnitType::None);
  EXPECT_TRUE(screen.WhiteArrow->GetGameObject().ActiveSelf());

  // Place and text must be kept up for an arrow after the event that hid it, too.
  PutAt(*vincent, {-5, 0, 0});
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.GreenArrow), glm::vec3(-640, 0, 0));
  EXPECT_EQ(screen.GreenArrowText->Text, "5m");
}

TEST_F(IngameIndicatorTest, ArrowsWaitForBothTransformsAndSkipCrewMembersThatAreGone) {
  const glm::vec3 before = LocalPosition(screen.RedArrow);
  PutAt(*ann, {0, 9, 0});
  // Ann has moved, but with one of the two transforms cleared her arrow must stay where it was.
  screen.CommandTr = nullptr;
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.RedArrow), before);

  // Vincent's entry stays in the list, ahead of Ann's. The screen must pass over it and go on, or
  // her arrow would not reach the top edge below.
  rt.Rt.GetScene().DestroyNow(vincent->GetGameObject());
  screen.CommandTr = rt.Rt.GetScene().Find("Command")->TransformRef();
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.RedArrow), glm::vec3(0, 360, 0));
  EXPECT_EQ(screen.WhiteArrowText->Text, "Ship");
}

using VoidriftTest::Apart;
using VoidriftTest::ArrowShape;
using VoidriftTest::CanvasBox;
using VoidriftTest::Ink;
using VoidriftTest::Within;

struct Device {
  const char* Name;
  engine::ScreenSize Screen;
};

// Wherever the four targets lie, on a desktop and on phones, each arrow keeps its turn towards its
// target and sits against the edge of the screen's safe area (it or its label), but never on the
// air gauge, the rescue count, the pause button or the dialogue box, never in a lower corner where
// the thumbs rest, and never on another arrow: arrows that meet spread along the edge. Each label
// stays beside its own arrow, on its axis, within an arrow's size of it, on the screen and clear of
// the HUD, the dialogue box and the other arrows and labels.
TEST_F(IngameIndicatorTest, ArrowsSpreadOffTheHudAndTheThumbsAndLabelsStayBesideTheirArrows) {
  const Device devices[] = {
      {"desktop 1280x720", {1280, 720, 1.0f, {}}},
      {"small phone 640x360 at 2", {1280, 720, 2.0f, {}}},
      // 844x390 at 3, with a notch on either side and a home bar.
      {"phone 844x390 at 3", {2532, 1170, 3.0f, {141, 0, 141, 63}}},
  };
  engine::GameObject& command = *rt.Rt.GetScene().Find("Command");
  // A line long enough to stay up through every layout: the dialogue box is kept clear too.
  GameClient::DialogueData line;
  line.Face = GameClient::EFaceType::Ann;
  line.Text = std::string(2000, 'a');
  screen.PlayDialogue({line});
  engine::GameObject& dialogueBox = *screen.GetGameObject().Find("Canvas/DialogueBox");
  const std::vector<std::pair<engine::Ref<engine::RectTransform>*, engine::Ref<engine::Text>*>>
      arrows = {{&screen.GreenArrow, &screen.GreenArrowText},
                {&screen.RedArrow, &screen.RedArrowText},
                {&screen.BlueArrow, &screen.BlueArrowText},
                {&screen.WhiteArrow, &screen.WhiteArrowText}};
  const glm::vec2 arrowSize = engine::ResolveUiRect(screen.GreenArrow->GetGameObject())->Size;
  const float size = std::max(arrowSize.x, arrowSize.y);
  const auto direction = [](float degrees) {
    const float a = glm::radians(degrees);
    return glm::vec3(std::cos(a), std::sin(a), 0.0f);
  };
  // All four the same way round the circle (the worst stacking), then four ways at random.
  std::vector<std::vector<float>> layouts;
  for (int k = 0; k < 72; ++k) layouts.push_back(std::vector<float>(4, 5.0f * k));
  std::uint32_t seed = 7;
  const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int k = 0; k < 150; ++k)
    layouts.push_back(
        {next() % 360 * 1.0f, next() % 360 * 1.0f, next() % 360 * 1.0f, next() % 360 * 1.0f});
  for (const Device& device : devices) {
    SCOPED_TRACE(device.Name);
    rt.Rt.Screen() = device.Screen;
    rt.Frame();
    ASSERT_TRUE(dialogueBox.ActiveInHierarchy());
    const Voidrift::UI::LabelBox safe =
        CanvasBox(*screen.GetGameObject().Find("Canvas/Indicators"));
    const glm::vec2 half = (safe.Max - safe.Min) * 0.5f;
    const std::vector<Voidrift::UI::LabelBox> hud = {
        CanvasBox(*screen.GetGameObject().Find("Canvas/AirGauge")),
        CanvasBox(*screen.GetGameObject().Find("Canvas/RescueHud")),
        CanvasBox(*screen.GetGameObject().Find("Canvas/OptionButton")), CanvasBox(dialogueBox)};
    // Where the thumbs rest.
    const std::vector<Voidrift::UI::LabelBox> thumbs = {
        {safe.Min, safe.Min + 200.0f},
        {{safe.Max.x - 200.0f, safe.Min.y}, {safe.Max.x, safe.Min.y + 200.0f}}};
    for (const std::vector<float>& layout : layouts) {
      std::vector<glm::vec3> offsets;
      for (int i = 0; i < 4; ++i) offsets.push_back(direction(layout[i]) * (20.0f + 15.0f * i));
      PutAt(*vincent, offsets[0]);
      PutAt(*ann, offsets[1]);
      PutAt(*alex, offsets[2]);
      command.GetTransform().SetPosition(kPlayer + offsets[3]);
      rt.Frame();
      std::vector<Voidrift::UI::LabelBox> shapes, inks;
      for (const auto& [arrow, label] : arrows) {
        shapes.push_back(ArrowShape((*arrow)->GetGameObject()));
        inks.push_back(Ink(rt.Rt, **label));
      }
      for (std::size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "layout " << layout[0] << " " << layout[1] << " "
                                          << layout[2] << " " << layout[3] << ", arrow " << i);
        const engine::RectTransform& arrow = **arrows[i].first;
        const Voidrift::UI::ArrowPlacement expected = Voidrift::UI::PlaceArrow(offsets[i], half);
        ASSERT_NEAR(AngleBetween(arrow.Rotation(), expected.AngleDegrees), 0.0f, 1e-3f);
        const glm::vec2 tip(arrow.GetTransform().LocalPosition());
        const Voidrift::UI::LabelBox& shape = shapes[i];
        ASSERT_TRUE(Within(shape, safe));
        // It, or the label it carries, lies against the edge.
        ASSERT_TRUE(VoidriftTest::AgainstEdge(
            {glm::min(shape.Min, inks[i].Min), glm::max(shape.Max, inks[i].Max)}, safe))
            << tip.x << " " << tip.y;
        for (const Voidrift::UI::LabelBox& piece : hud) ASSERT_FALSE(shape.Overlaps(piece));
        for (const Voidrift::UI::LabelBox& corner : thumbs) ASSERT_FALSE(shape.Overlaps(corner));

        const Voidrift::UI::LabelBox& ink = inks[i];
        ASSERT_TRUE(Within(ink, safe)) << "on the screen";
        for (const Voidrift::UI::LabelBox& piece : hud) ASSERT_FALSE(ink.Overlaps(piece));
        for (std::size_t j = 0; j < arrows.size(); ++j) {
          if (j == i) continue;
          ASSERT_FALSE(shape.Overlaps(shapes[j])) << "on arrow " << j;
          ASSERT_FALSE(ink.Overlaps(shapes[j])) << "label on arrow " << j;
          ASSERT_FALSE(ink.Overlaps(inks[j])) << "label on label " << j;
        }
        // Beside its own arrow: on the line through the arrow's point along its axis, behind the
        // point, within an arrow's size of the arrow.
        const glm::vec2 axis = glm::vec2(-std::sin(glm::radians(expected.AngleDegrees)),
                                         std::cos(glm::radians(expected.AngleDegrees)));
        const glm::vec2 centre = (ink.Min + ink.Max) * 0.5f - (safe.Min + half) - tip;
        ASSERT_NEAR(centre.x * axis.y - centre.y * axis.x, 0.0f, 0.05f);
        ASSERT_LT(glm::dot(centre, axis), 0.0f) << "behind the arrow's point";
        ASSERT_LE(Apart(ink, shape), size) << "from its arrow";
      }
    }
  }
}

// A crew member in tow or home has no arrow; one thrown back out into the field has it again.
TEST_F(IngameIndicatorTest, OnlyCrewStillOutInTheFieldArePointedAt) {
  PutAt(*vincent, {0, 30, 0});
  const struct {
    Player::EUnitState state;
    bool shown;
  } cases[] = {{Player::EUnitState::Approch, true},
               {Player::EUnitState::Return, false},
               {Player::EUnitState::Arrive, false},
               {Player::EUnitState::Approch, true}};
  for (const auto& c : cases) {
    // Set directly, with no event raised, so the arrow has to follow the state alone. The last row
    // returns to Approch after Arrive, which fails if hiding an arrow is final.
    vincent->UnitState = c.state;
    rt.Frame();
    EXPECT_EQ(screen.GreenArrow->GetGameObject().ActiveSelf(), c.shown)
        << static_cast<int>(c.state);
    EXPECT_TRUE(screen.RedArrow->GetGameObject().ActiveSelf());
  }
}

// While the sound is muted its icon shows under the pause button, and an arrow and its label on
// the right edge near the top keep clear of it; with the sound on the label stays where the
// template puts it.
TEST_F(IngameIndicatorTest, LabelsKeepClearOfTheMutedIconWhileItShows) {
  // The arrow on the right edge, 100 units below the top.
  PutAt(*vincent, glm::normalize(glm::vec3(1000.0f, 260.0f, 0.0f)) * 30.0f);
  rt.Frame();
  const glm::vec2 home = screen.GreenArrowText->GetGameObject()
                             .GetComponent<engine::RectTransform>()
                             ->AnchoredPosition();
  engine::AudioSystem* audio = rt.Rt.Find<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  audio->SetMuted(true);
  rt.Frames(2);  // the icon shows after the screen has run in the first
  ASSERT_TRUE(mutedIcon->ActiveSelf());
  EXPECT_FALSE(CanvasBox(screen.GreenArrowText->GetGameObject()).Overlaps(CanvasBox(*mutedIcon)));
  EXPECT_FALSE(ArrowShape(screen.GreenArrow->GetGameObject()).Overlaps(CanvasBox(*mutedIcon)));
  audio->SetMuted(false);
  rt.Frames(2);
  ASSERT_FALSE(mutedIcon->ActiveSelf());
  EXPECT_EQ(screen.GreenArrowText->GetGameObject()
                .GetComponent<engine::RectTransform>()
                ->AnchoredPosition(),
            home);
}

}  // namespace
}  // namespace ScreensTest
