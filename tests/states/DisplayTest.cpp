/*
 * Runs the shipped game without a player from its first scene into the opening, and checks how the
 * opening holds the camera and how it gives way to play. OpeningGame owns the runtime, advances it
 * one fixed frame at a time, and counts accepted requests for play from the trace and DISPLAY_DONE
 * events through a subscription. The tests leave the opening by waiting it out, by sending
 * commands to its screen, or by tapping the start button, then compare the camera rig with the
 * opening's shot or with the settings play needs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameComponents.h"
#include "cutscenes/IntroController.h"
#include "cutscenes/SpaceshipController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InputPump.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/AbstractGameState.h"
#include "framework/Callback.h"
#include "framework/CameraManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "screens/Display.h"
#include "states/Display.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game from its first scene, switched to the opening as the title's start button does.
class OpeningGame {
 public:
  OpeningGame() : Rt(VOIDRIFT_DATA_DIR, 9) {
    engine::InstallStandardSubsystems(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    // IngameRequests counts from these records, so keeping them has to start before the first
    // transit is asked for.
    Rt.GetTrace().KeepRecords(true);
    Rt.LoadScene("Scenes/Main");
    Rig = GameClient::CameraManager::Instance();
    Step();
    // The switch can take several frames. Frame is already 1 here, so the loop below makes at most
    // nine more steps, and a switch that never comes cannot hang the test.
    GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Display);
    while (!CurrentIs<GameState::Display>() && Frame < 10) Step();
    Step();
    // The opening's template and its components complain through the log.
    for (const std::string& line : Rt.GetLog().Lines())
      if (line.find("Scene/Display") != std::string::npos ||
          line.find("Controller") != std::string::npos)
        ADD_FAILURE() << line;
    // The callback captures this, so the object must stay where it is while subscribed. Only
    // events raised after the opening has been entered are counted.
    GameClient::EventManager::Instance().AddEvent(
        GameClient::EventInfo::DISPLAY_DONE,
        GameClient::Callback<>::Named("test", [this] { ++DisplayDone; }));
  }

  void Step(const std::vector<engine::InputEvent>& events = {}) {
    // Queued before the runtime steps, so that the input is there for this same frame.
    for (const engine::InputEvent& event : events) Rt.Find<engine::InputPump>()->Queue(event);
    ++Frame;
    Rt.Step(kFrame);
  }
  template <class State>
  bool CurrentIs() const {
    // A current state of another type, or none at all, gives a null pointer and so false.
    return dynamic_cast<State*>(GameState::AbstractGameState::CurState()) != nullptr;
  }
  int IngameRequests() {
    int count = 0;
    for (const nlohmann::json& record : Rt.GetTrace().Records())
      if (record["type"] == "transit" && record["to"] == "Ingame" && record["accepted"] == true)
        ++count;
    return count;
  }
  Voidrift::UI::Display* Screen() { return Rt.GetScene().FindComponent<Voidrift::UI::Display>(); }
  // A finger tap on the opening screen's start button: down in one frame, up in the next.
  void PressStart() {
    // Empty when no such button is found; the assertion then ends only this helper, and the
    // calling test runs on.
    std::optional<glm::vec2> centre = Rt.Find<engine::UiSystem>()->FindButtonCentre("OnClickStart");
    ASSERT_TRUE(centre);
    Step({{engine::InputEvent::Kind::TouchDown, 7, *centre, engine::MouseButton::Left, {}}});
    Step({{engine::InputEvent::Kind::TouchUp, 7, {}, engine::MouseButton::Left, {}}});
  }
  void ExpectShot() {
    const engine::Transform& camera = Rig->GetTransform();
    EXPECT_LT(glm::distance(camera.Position(), GameState::Display::SHOT_POSITION), 1e-3f);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1;
    // abs accepts both.
    EXPECT_GT(
        std::abs(glm::dot(camera.Rotation(), engine::EulerToQuat(GameState::Display::SHOT_EULER))),
        1.0f - 1e-6f);
    EXPECT_FLOAT_EQ(Rig->MainCamera->FieldOfView, 11.0f);
    EXPECT_FALSE(Rig->Background->ActiveSelf());
    EXPECT_FALSE(Rig->EnableUpdate);
  }
  void ExpectPlaySettings() {
    EXPECT_FLOAT_EQ(Rig->MainCamera->FieldOfView, 60.0f);
    EXPECT_TRUE(Rig->Background->ActiveSelf());
    EXPECT_TRUE(Rig->EnableUpdate);
    EXPECT_EQ(Rt.GetScene().FindComponent<IntroController>(), nullptr);
    EXPECT_EQ(Rt.GetScene().FindComponent<SpaceshipController>(), nullptr);
  }

  engine::Runtime Rt;
  GameClient::CameraManager* Rig = nullptr;
  int Frame = 0;
  int DisplayDone = 0;
};

TEST(DisplayState, HoldsTheShotForTheWholeOpeningThenPlayGetsItsCameraBack) {
  OpeningGame game;
  // Something to follow, were following still on.
  engine::GameObject& target = game.Rt.GetScene().CreateObject("Target");
  target.GetTransform().SetPosition({5, 5, 5});
  game.Rig->SetTarget(target.GetTransform());
  // The limit is about 26.7 seconds of game time (1600 / 60), counting the frames the constructor
  // has already stepped.
  while (game.IngameRequests() == 0 && game.Frame < 1600) {
    game.ExpectShot();
    // Stops at the first bad frame instead of reporting the same failure for each one after it.
    if (::testing::Test::HasFailure()) return;
    game.Step();
  }
  // Must be fatal: the loop that waits for the state to change has no frame limit of its own.
  ASSERT_EQ(game.IngameRequests(), 1);
  EXPECT_EQ(game.DisplayDone, 1);
  while (game.CurrentIs<GameState::Display>()) game.Step();
  game.ExpectPlaySettings();
}

TEST(DisplayState, OnlyDisplayStartLeavesForPlay) {
  struct Case {
    std::string Command;
    int Requests;
  };
  for (const Case& c :
       std::vector<Case>{{"IntroStart", 0}, {"displaystart", 0}, {"", 0}, {"DisplayStart", 1}}) {
    SCOPED_TRACE(c.Command);
    // A new game for each case, since an accepted command leaves the opening.
    OpeningGame game;
    ASSERT_NE(game.Screen(), nullptr);
    game.Screen()->BtnDelegate.Invoke(c.Command);
    for (int i = 0; i < 5; ++i) game.Step();
    EXPECT_EQ(game.IngameRequests(), c.Requests);
    EXPECT_EQ(game.CurrentIs<GameState::Display>(), c.Requests == 0);
  }
}

TEST(DisplayState, StartButtonInTheFirstSecondCutsTheOpeningShort) {
  OpeningGame game;
  // Half a second at 60 frames a second, while the first line is still up.
  for (int i = 0; i < 30; ++i) game.Step();
  engine::Text* text =
      game.Screen()->GetGameObject().Find("Canvas/Image/Text")->GetComponent<engine::Text>();
  EXPECT_EQ(text->Text, IntroController::LINE_1);
  game.PressStart();
  EXPECT_EQ(game.IngameRequests(), 1);
  while (game.CurrentIs<GameState::Display>()) game.Step();
  game.ExpectPlaySettings();
  // Taken once play's settings are back, as the colour that must still be there after the frames
  // below.
  const glm::vec4 filter = game.Rig->Filter->GetComponent<engine::Image>()->Color;
  // Past the whole opening's length: no line, alarm, white-out or break-up follows.
  for (int i = 0; i < 1500; ++i) {
    game.Step();
    ASSERT_FALSE(game.Rig->RedFilter->ActiveSelf()) << "frame " << game.Frame;
  }
  EXPECT_EQ(game.Rig->Filter->GetComponent<engine::Image>()->Color, filter);
  // Cutting the opening short raises no DISPLAY_DONE, unlike running it to its end, which raises
  // one.
  EXPECT_EQ(game.DisplayDone, 0);
  EXPECT_EQ(game.IngameRequests(), 1);
}

}  // namespace
