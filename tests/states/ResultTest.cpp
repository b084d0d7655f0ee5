#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/UserStorage.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/BestTime.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "screens/AffirmationResult.h"
#include "states/ResultShot.h"
#include "tests/cutscenes/EndingSetup.h"

namespace {

using EndingTest::CurrentState;
using EndingTest::EndingSetup;
using EndingTest::Enter;
using EndingTest::Rig;
using EndingTest::StepUntilCurrent;
using EndingTest::TestRuntime;
using EndingTest::TransitFrames;
using GameClient::SceneName;
using GameState::ResultShot;

constexpr int kFramesPerSecond = 64;
constexpr glm::vec3 kPlayView{3.0f, 9.0f, -10.0f};
// Frames from the one a result state becomes current to the ending's request for the credits.
// Tweens first move in the frame after they are started. Happy: the fade (31), four figures of
// 65 (each aboard a second after it is sent, the next sent in the frame after), the booster's
// 128, the dash's second (64 frames after the one it starts in) and 96 before the request, all
// after the ending's first run in the next frame. Bad: 2 s + 3 s of tween time (320 frames after
// its first), the fade's 31, and that first run's frame.
constexpr int kHappyCreditsFrame = 1 + 31 + 4 * 65 + 128 + 64 + 96;
constexpr int kBadCreditsFrame = 1 + 320 + 31;

// The rig as play leaves it: following on, the play view, the background shown, the filter hidden.
void LeavePlay(GameClient::CameraManager& rig) {
  rig.EnableUpdate = true;
  rig.SetPosition(kPlayView);
  rig.SetRotation(engine::EulerToQuat({21.8f, 0.0f, 0.0f}));
  rig.SetFov(60.0f);
  rig.Background->SetActive(true);
  rig.Reset();
}

struct ViewState {
  glm::vec3 Position;
  float Fov;
  bool Background;
  bool Following;
};

ViewState ViewOf(GameClient::CameraManager& rig) {
  return {rig.GetPosition(), rig.MainCamera->FieldOfView, rig.Background->ActiveSelf(),
          rig.EnableUpdate};
}

bool ShowsTheResultShot(GameClient::CameraManager& rig) {
  return glm::distance(rig.GetPosition(), ResultShot::POSITION) < 1e-4f &&
         rig.MainCamera->FieldOfView == ResultShot::FOV && !rig.EnableUpdate &&
         !rig.Background->ActiveSelf() &&
         glm::abs(glm::dot(rig.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))) > 1.0f - 1e-6f;
}

// A tap on the shown result screen's button: down in one frame, up in the next.
bool PressResultButton(TestRuntime& rt, const char* handler = "OnClickButton") {
  const std::optional<glm::vec2> centre = rt.Rt.Find<engine::UiSystem>()->FindButtonCentre(handler);
  if (!centre) return false;
  engine::InputPump& pump = *rt.Rt.Find<engine::InputPump>();
  pump.Queue({engine::InputEvent::Kind::TouchDown, 7, *centre, engine::MouseButton::Left, {}});
  rt.Frame();
  pump.Queue({engine::InputEvent::Kind::TouchUp, 7, {}, engine::MouseButton::Left, {}});
  rt.Frame();
  return true;
}

// Neither ending shows a frame of play's view: the shot is set in the frame the state is entered.
TEST(ResultStates, BothResultsJumpToTheirShotInTheFrameTheyAreEntered) {
  for (const SceneName state : {SceneName::AffirmationResult, SceneName::DenialResult}) {
    SCOPED_TRACE(GameClient::SceneNameText(state));
    TestRuntime rt{EndingSetup()};
    LeavePlay(Rig());
    ASSERT_TRUE(Enter(rt, state));
    EXPECT_TRUE(ShowsTheResultShot(Rig()));
    rt.Frames(3 * kFramesPerSecond);
    EXPECT_TRUE(ShowsTheResultShot(Rig())) << "held while the ending plays";
  }
}

TEST(ResultStates, TheScreenButtonAtAnyMomentGoesToTheTitleAndTheEndingNeverAsksForTheCredits) {
  const struct {
    SceneName State;
    std::string Name;
    int PressAfterFrames;
  } cases[] = {
      {SceneName::AffirmationResult, "happy, first frame", 0},
      {SceneName::AffirmationResult, "happy, in the fade", 10},
      {SceneName::AffirmationResult, "happy, boarding", 31 + 100},
      {SceneName::AffirmationResult, "happy, booster", 31 + 4 * 64 + 60},
      // Pressed in the very frame the ending would ask for the credits (see below).
      {SceneName::AffirmationResult, "happy, as the credits are due", kHappyCreditsFrame - 2},
      {SceneName::DenialResult, "bad, first frame", 0},
      {SceneName::DenialResult, "bad, still", 60},
      {SceneName::DenialResult, "bad, drifting", 250},
      {SceneName::DenialResult, "bad, in the fade", 330},
      {SceneName::DenialResult, "bad, as the credits are due", kBadCreditsFrame - 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TestRuntime rt{EndingSetup()};
    LeavePlay(Rig());
    ASSERT_TRUE(Enter(rt, c.State));
    rt.Frames(c.PressAfterFrames);
    ASSERT_TRUE(PressResultButton(rt));
    rt.Frames(12 * kFramesPerSecond);
    EXPECT_EQ(CurrentState(), "Intro");
    EXPECT_TRUE(TransitFrames(rt, "Credit").empty());
    EXPECT_EQ(TransitFrames(rt, "Intro").size(), 2u) << "the start and the button";
    engine::GameObject& filter = *Rig().Filter;
    EXPECT_FALSE(filter.ActiveSelf() && filter.GetComponent<engine::Image>()->Color.a > 0.0f)
        << "a fade cut short leaves no dark overlay over the title";
  }
}

// A tap whose down and up come in the first frame the button is live: the exit gives back
// following and the background, and the result's enter, cut short, must not take them again.
TEST(ResultStates, LeavingAsSoonAsTheButtonIsLiveKeepsWhatTheExitGaveBack) {
  for (const SceneName state : {SceneName::AffirmationResult, SceneName::DenialResult}) {
    SCOPED_TRACE(GameClient::SceneNameText(state));
    TestRuntime rt{EndingSetup()};
    LeavePlay(Rig());
    ASSERT_TRUE(Enter(rt, state));
    const std::optional<glm::vec2> centre =
        rt.Rt.Find<engine::UiSystem>()->FindButtonCentre("OnClickButton");
    ASSERT_TRUE(centre);
    engine::InputPump& pump = *rt.Rt.Find<engine::InputPump>();
    pump.Queue({engine::InputEvent::Kind::TouchDown, 7, *centre, engine::MouseButton::Left, {}});
    pump.Queue({engine::InputEvent::Kind::TouchUp, 7, {}, engine::MouseButton::Left, {}});
    rt.Frame();
    ASSERT_EQ(TransitFrames(rt, "Intro").size(), 2u) << "the start and the button";
    for (int frame = 0; frame < 10; ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_TRUE(Rig().EnableUpdate);
      if (state == SceneName::DenialResult) {
        EXPECT_TRUE(Rig().Background->ActiveSelf());
      }
      rt.Frame();
    }
    EXPECT_EQ(CurrentState(), "Intro");
  }
}

// Each ending plays to its end and then the results wait, however long, for the player: the
// credits come only from their button. Whatever an ending leaves of the camera, the credits and
// the title show the full sky: the first scene's field of view, the background, following on.
TEST(ResultStates, EachEndingWaitsForTheCreditsButtonAndTheMenusShowTheCamerasDefaults) {
  const struct {
    SceneName State;
    std::string Name;
    const char* StateName;
    int EndingFrames;
  } cases[] = {
      {SceneName::AffirmationResult, "happy", "AffirmationResult", kHappyCreditsFrame},
      {SceneName::DenialResult, "bad", "DenialResult", kBadCreditsFrame},
  };
  const ViewState menus{ResultShot::POSITION, 60.0f, true, true};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TestRuntime rt{EndingSetup()};
    LeavePlay(Rig());
    ASSERT_TRUE(Enter(rt, c.State));
    rt.Frames(c.EndingFrames + 60 * kFramesPerSecond);
    EXPECT_EQ(CurrentState(), c.StateName) << "a minute after the ending, still the results";
    EXPECT_TRUE(TransitFrames(rt, "Credit").empty());
    ASSERT_TRUE(PressResultButton(rt, "OnClickCredits"));
    ASSERT_TRUE(StepUntilCurrent(rt, "Credit", kFramesPerSecond)) << "the button's request";
    for (const SceneName next : {SceneName::Intro, SceneName::Credit, SceneName::Intro}) {
      rt.Frames(5);
      const ViewState view = ViewOf(Rig());
      SCOPED_TRACE(CurrentState());
      EXPECT_EQ(view.Fov, menus.Fov);
      EXPECT_EQ(view.Background, menus.Background);
      EXPECT_EQ(view.Following, menus.Following);
      ASSERT_TRUE(Enter(rt, next));
    }
    // The next opening sets its own shot and gives back the play settings when it ends.
    ASSERT_TRUE(Enter(rt, SceneName::Display));
    ASSERT_TRUE(Enter(rt, SceneName::Ingame));
    const ViewState view = ViewOf(Rig());
    EXPECT_EQ(view.Fov, 60.0f);
    EXPECT_TRUE(view.Background);
    EXPECT_TRUE(view.Following);
  }
}

// A game the arrow keys' nudge moved is no record: it is not kept, and the results say so; a
// game played by hand is kept.
TEST(ResultStates, ANudgedWinSetsNoRecordAndSaysItWasAssisted) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voidrift-assisted-" + std::to_string(getpid()));
  for (const bool assisted : {true, false}) {
    SCOPED_TRACE(assisted ? "assisted" : "by hand");
    std::filesystem::remove_all(folder);
    TestRuntime rt{EndingSetup()};
    engine::Log log;
    engine::UserStorage& storage = rt.Rt.AddSubsystem<engine::UserStorage>({}, folder, log);
    ASSERT_TRUE(storage.Write("best-time", "100.000\n"));
    GameClient::GameClient::Instance()->LastRun = GameClient::RunSummary{
        .Seconds = 48.0f, .AirLeft = 50, .Rescued = 3, .Crew = 3, .Assisted = assisted};
    ASSERT_TRUE(Enter(rt, SceneName::AffirmationResult));
    const std::string kept = storage.Read("best-time").value_or("");
    EXPECT_EQ(GameClient::ParseBestTime(kept), assisted ? 100.0f : 48.0f) << kept;
    // A game kept keeps its run beside its time.
    EXPECT_EQ(GameClient::ParseBestRun(kept).has_value(), !assisted) << kept;
    const Voidrift::UI::AffirmationResult* screen = nullptr;
    rt.Rt.GetScene().ForEachOfType<Voidrift::UI::AffirmationResult>(
        [&screen](const Voidrift::UI::AffirmationResult& shown) { screen = &shown; });
    ASSERT_TRUE(screen && screen->TimeText);
    const std::string shown = screen->TimeText->Text;
    EXPECT_EQ(shown.find("assisted") != std::string::npos, assisted) << shown;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
