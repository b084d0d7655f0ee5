#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"
#include "tests/screens/ScreenTestRuntime.h"

namespace ScreensTest {
namespace {

using GameClient::EUnitType;
using Voidrift::UI::Ingame;

constexpr glm::vec3 kPlayer{12.0f, -7.0f, 0.0f};

// The turn between two angles in degrees, in [0, 180].
float AngleBetween(float a, float b) {
  const float turn = std::fmod(std::fabs(a - b), 360.0f);
  return turn > 180.0f ? 360.0f - turn : turn;
}

class IngameIndicatorTest : public ::testing::Test {
 protected:
  IngameIndicatorTest() : screen(rt.Instantiate<Ingame>(GameClient::PrefabPath::UI_INGAME)) {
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
    GameClient::EventManager::Instance();  // made before the screen's first frame
    screen.StartRoutine(screen.OnEnter());
    rt.Frames(2);
  }

  template <class Crew>
  Player::AbstractRefugee& AddCrew(const std::string& name, EUnitType type) {
    Crew& crew = rt.Rt.GetScene().CreateObject(name).AddComponent<Crew>();
    crew.UnitType = type;
    screen.Refugees->push_back(engine::RefTo<Player::AbstractRefugee>(crew));
    return crew;
  }

  void PutAt(Player::AbstractRefugee& crew, glm::vec3 offset) {
    crew.GetTransform().SetPosition(kPlayer + offset);
  }

  static glm::vec3 LocalPosition(const engine::Ref<engine::RectTransform>& arrow) {
    return arrow->GetTransform().LocalPosition();
  }

  ScreenTestRuntime rt;
  Ingame& screen;
  Player::AbstractRefugee* vincent = nullptr;
  Player::AbstractRefugee* ann = nullptr;
  Player::AbstractRefugee* alex = nullptr;
};

struct ArrowCase {
  const char* Name;
  glm::vec3 Offset;
  glm::vec3 Position;
  float Rotation;
  std::string Label;
};

TEST_F(IngameIndicatorTest, AnArrowSitsOnTheClampedDirectionTurnedFromUpAndIsLabelledInWholeUnits) {
  const std::vector<ArrowCase> cases = {
      {"straight up", {0, 5, 0}, {0, 360, 0}, 0.0f, "5m"},
      {"right", {37.9f, 0, 0}, {640, 0, 0}, -90.0f, "37m"},
      {"left", {-8, 0, 0}, {-640, 0, 0}, 90.0f, "8m"},
      {"down", {0, -3, 0}, {0, -360, 0}, 180.0f, "3m"},
      // The corner's angle, not the direction's 45 degrees.
      {"up and right at 45 degrees", {4, 4, 0}, {640, 360, 0}, -60.6422f, "5m"},
      {"under a unit", {0.9f, 0, 0}, {640, 0, 0}, -90.0f, "0m"},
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

TEST_F(IngameIndicatorTest, LabelsStayUprightWhileTheirArrowsTurn) {
  PutAt(*ann, {20, 0, 0});
  rt.Frame();
  ASSERT_NEAR(screen.RedArrow->Rotation(), -90.0f, 0.01f);
  const glm::vec3 labelRight = screen.RedArrowText->GetTransform().Rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(labelRight.x, 1.0f, 1e-4f);
  EXPECT_NEAR(labelRight.y, 0.0f, 1e-4f);
}

TEST_F(IngameIndicatorTest, TakingACrewMemberInTowHidesOnlyItsArrowWhichStillFollows) {
  const std::vector<std::pair<EUnitType, engine::Ref<engine::RectTransform>*>> cases = {
      {EUnitType::Vincent, &screen.GreenArrow},
      {EUnitType::Ann, &screen.RedArrow},
      {EUnitType::Alex, &screen.BlueArrow}};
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

  PutAt(*vincent, {-5, 0, 0});
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.GreenArrow), glm::vec3(-640, 0, 0));
  EXPECT_EQ(screen.GreenArrowText->Text, "5m");
}

TEST_F(IngameIndicatorTest, ArrowsWaitForBothTransformsAndSkipCrewMembersThatAreGone) {
  const glm::vec3 before = LocalPosition(screen.RedArrow);
  PutAt(*ann, {0, 9, 0});
  screen.CommandTr = nullptr;
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.RedArrow), before);

  rt.Rt.GetScene().DestroyNow(vincent->GetGameObject());
  screen.CommandTr = rt.Rt.GetScene().Find("Command")->TransformRef();
  rt.Frame();
  EXPECT_EQ(LocalPosition(screen.RedArrow), glm::vec3(0, 360, 0));
  EXPECT_EQ(screen.WhiteArrowText->Text, "Ship");
}

}  // namespace
}  // namespace ScreensTest
