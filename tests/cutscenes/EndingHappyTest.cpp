#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "cutscenes/EndingFade.h"
#include "cutscenes/HappyEndingController.h"
#include "cutscenes/PlayerEndingController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/PrefabPath.h"
#include "tests/cutscenes/EndingSetup.h"

namespace EndingTest {
namespace {

constexpr int kFadeFrames = EndingFade::STEPS;
constexpr int kFramesPerSecond = 64;

// The shipped happy ending, instantiated while the title runs, with the filter hidden as play
// leaves it. Its controller first runs in the next frame.
struct HappyScene {
  HappyScene() : Root(rt.Rt.Instantiate(GameClient::PrefabPath::SCENE_AFFIRMATIONRESULT)) {
    Rig().Reset();
    Ending = Root.GetComponent<HappyEndingController>();
    for (PlayerEndingController* figure :
         Root.Find("PlayerGroup")->GetComponentsInChildren<PlayerEndingController>())
      Figures.push_back(figure);
    FirstFrame = rt.FrameNumber() + 1;
  }

  engine::Image& Filter() { return *Rig().Filter->GetComponent<engine::Image>(); }
  engine::GameObject& Booster() { return *Ending->boosterEffect; }
  engine::GameObject& Warp() { return *Ending->warpEffect; }
  engine::GameObject& Ship() { return Ending->spaceship->GetGameObject(); }

  TestRuntime rt{EndingSetup()};
  engine::GameObject& Root;
  HappyEndingController* Ending = nullptr;
  std::vector<PlayerEndingController*> Figures;
  std::uint64_t FirstFrame = 0;
};

// Per figure: the frame its body first moved and the frame it was first seen hidden.
struct Boarding {
  std::uint64_t Moved = 0;
  std::uint64_t Hidden = 0;
};

// Steps until every figure is aboard. Unless a test has set a flag itself, watches that they board
// strictly one at a time and that a figure counts as aboard exactly when hidden.
std::vector<Boarding> WatchBoarding(HappyScene& scene, int limit, bool flagsUntouched = true) {
  std::vector<Boarding> boarding(scene.Figures.size());
  std::vector<glm::vec3> start;
  for (PlayerEndingController* figure : scene.Figures)
    start.push_back(figure->player->LocalPosition());
  for (int i = 0; i < limit; ++i) {
    scene.rt.Frame();
    int moving = 0;
    for (std::size_t k = 0; k < scene.Figures.size(); ++k) {
      PlayerEndingController& figure = *scene.Figures[k];
      const bool shown = figure.player->GetGameObject().ActiveSelf();
      if (!boarding[k].Moved && figure.player->LocalPosition() != start[k])
        boarding[k].Moved = scene.rt.FrameNumber();
      if (!boarding[k].Hidden && !shown) boarding[k].Hidden = scene.rt.FrameNumber();
      if (flagsUntouched) {
        EXPECT_EQ(figure.isInship, !shown) << "figure " << k << " aboard exactly when hidden";
      }
      if (boarding[k].Moved && shown) ++moving;
    }
    if (flagsUntouched) {
      EXPECT_LE(moving, 1) << "two figures on the way in frame " << scene.rt.FrameNumber();
    }
    if (boarding.back().Hidden) break;
  }
  return boarding;
}

TEST(HappyEnding, FadesTheShownFilterFromOpaqueToTransparentBlackInThirtyOneFrames) {
  HappyScene scene;
  ASSERT_FALSE(Rig().Filter->ActiveSelf());
  for (int step = 0; step < kFadeFrames; ++step) {
    scene.rt.Frame();
    ASSERT_TRUE(Rig().Filter->ActiveSelf()) << "the fade must be seen";
    EXPECT_EQ(scene.Filter().Color, glm::vec4(0, 0, 0, 1.0f - step / 30.0f)) << "step " << step;
  }
  EXPECT_EQ(scene.Filter().Color, glm::vec4(0, 0, 0, 0));
}

TEST(HappyEnding, FiguresBoardOneAtATimeEachInOneSecondRightAfterTheFade) {
  HappyScene scene;
  ASSERT_EQ(scene.Figures.size(), 4u) << "three crew members and the astronaut";
  const std::vector<Boarding> boarding = WatchBoarding(scene, 600);
  ASSERT_NE(boarding.back().Hidden, 0u) << "the last figure never got aboard";
  // Sent in the fade's last frame, the first figure is first seen moving in the next.
  EXPECT_EQ(boarding[0].Moved, scene.FirstFrame + kFadeFrames + 1);
  for (std::size_t k = 0; k < boarding.size(); ++k) {
    SCOPED_TRACE(k);
    // Aboard one second after the frame it was sent in, the one before it is first seen moving.
    EXPECT_EQ(boarding[k].Hidden - (boarding[k].Moved - 1), kFramesPerSecond);
    // Seen aboard in the next frame's check, where the next figure is sent.
    if (k > 0) {
      EXPECT_EQ(boarding[k].Moved - 1, boarding[k - 1].Hidden + 1);
    }
  }
}

TEST(HappyEnding, ChecksAFigureInTheFrameOfItsPlayIn) {
  HappyScene scene;
  // A figure already aboard is passed in the frame it was sent: the next one sets off with it.
  scene.Figures[1]->isInship = true;
  const std::vector<Boarding> boarding = WatchBoarding(scene, 600, false);
  EXPECT_EQ(boarding[2].Moved, boarding[1].Moved);
  EXPECT_EQ(boarding[1].Moved - 1, boarding[0].Hidden + 1);
}

TEST(HappyEnding, BoosterShowsForTwoSecondsBeforeTheDashAndTheWarpUntilItEnds) {
  HappyScene scene;
  const std::vector<Boarding> boarding = WatchBoarding(scene, 600);
  ASSERT_NE(boarding.back().Hidden, 0u);
  const std::uint64_t aboard = boarding.back().Hidden;
  ASSERT_FALSE(scene.Booster().ActiveSelf());
  ASSERT_FALSE(scene.Warp().ActiveSelf());

  std::uint64_t boosterOn = 0, boosterOff = 0, warpOn = 0, warpOff = 0, shipOff = 0;
  for (int i = 0; i < 400 && !shipOff; ++i) {
    scene.rt.Frame();
    const std::uint64_t frame = scene.rt.FrameNumber();
    if (!boosterOn && scene.Booster().ActiveSelf()) boosterOn = frame;
    if (boosterOn && !boosterOff && !scene.Booster().ActiveSelf()) boosterOff = frame;
    if (!warpOn && scene.Warp().ActiveSelf()) warpOn = frame;
    if (warpOn && !warpOff && !scene.Warp().ActiveSelf()) warpOff = frame;
    if (!scene.Ship().ActiveSelf()) shipOff = frame;
    EXPECT_FALSE(boosterOff && scene.Booster().ActiveSelf()) << "the booster came back";
  }
  EXPECT_EQ(boosterOn, aboard + 1);
  EXPECT_EQ(warpOn, aboard + 1);
  EXPECT_EQ(boosterOff - boosterOn, 2u * kFramesPerSecond);
  ASSERT_NE(shipOff, 0u) << "the ship never left";
  EXPECT_GE(shipOff, boosterOff);
  for (int i = 0; i < 100 && !warpOff; ++i) {
    scene.rt.Frame();
    if (!scene.Warp().ActiveSelf()) warpOff = scene.rt.FrameNumber();
  }
  EXPECT_EQ(warpOff, shipOff + kFramesPerSecond / 2) << "the warp closes half a second behind";
}

TEST(HappyEnding, TheShipFliesIntoTheWarpShrinkingAndIsGoneAtItsCentreWhenItsDashEnds) {
  HappyScene scene;
  engine::Transform& ship = *scene.Ending->spaceship;
  const glm::vec3 goal = scene.Warp().GetTransform().Position() +
                         glm::vec3(0.0f, 0.0f, HappyEndingController::GOAL_BEHIND_WARP);
  const float fullSize = ship.LocalScale().x;
  for (int i = 0; i < 1000 && !scene.Booster().ActiveSelf(); ++i) scene.rt.Frame();
  ASSERT_TRUE(scene.Booster().ActiveSelf());
  while (scene.Booster().ActiveSelf()) scene.rt.Frame();
  const std::uint64_t dashStart = scene.rt.FrameNumber();
  // The dash has begun; the warp moving now must not pull the ship along.
  scene.Warp().GetTransform().SetPosition(goal + glm::vec3(0.0f, 500.0f, 0.0f));
  float lastSize = fullSize;
  float lastDistance = glm::distance(ship.Position(), goal);
  const int dashFrames =
      static_cast<int>(HappyEndingController::DASH_SECONDS * static_cast<float>(kFramesPerSecond));
  scene.rt.Frames(dashFrames / 4);
  // A quarter of the way in time it is already well on its way (seen moving, not popping off
  // at the end), still whole.
  EXPECT_TRUE(scene.Ship().ActiveSelf());
  EXPECT_GT(ship.LocalScale().x, 0.9f * fullSize);
  EXPECT_LT(glm::distance(ship.Position(), goal), 0.95f * lastDistance);
  scene.rt.Frames(dashFrames / 4);
  EXPECT_GT(ship.LocalScale().x, 0.5f * fullSize) << "it shrinks mostly as it enters";
  while (scene.Ship().ActiveSelf() && scene.rt.FrameNumber() < dashStart + 2 * dashFrames) {
    EXPECT_LE(ship.LocalScale().x, lastSize);
    EXPECT_LE(glm::distance(ship.Position(), goal), lastDistance + 1e-4f);
    lastSize = ship.LocalScale().x;
    lastDistance = glm::distance(ship.Position(), goal);
    scene.rt.Frame();
  }
  EXPECT_FALSE(scene.Ship().ActiveSelf());
  EXPECT_NEAR(static_cast<double>(scene.rt.FrameNumber() - dashStart), dashFrames, 1.0);
  EXPECT_NEAR(glm::distance(ship.Position(), goal), 0.0f, 1e-3f)
      << "the ship ends just behind the warp's centre taken when the dash began";
  EXPECT_LT(lastSize, 0.1f * fullSize) << "it is all but gone when hidden";
}

// The ship gone, the ending is over and the results wait for the player: nothing asks for the
// credits.
TEST(HappyEnding, AsksForNothingOnceTheShipIsGone) {
  HappyScene scene;
  std::uint64_t shipOff = 0;
  for (int i = 0; i < 1200 && !shipOff; ++i) {
    scene.rt.Frame();
    if (!scene.Ship().ActiveSelf()) shipOff = scene.rt.FrameNumber();
  }
  ASSERT_NE(shipOff, 0u);
  scene.rt.Frames(30 * kFramesPerSecond);
  EXPECT_TRUE(TransitFrames(scene.rt, "Credit").empty());
}

TEST(HappyEnding, WithoutFiguresGoesFromTheFadeStraightToTheEffects) {
  TestRuntime rt{EndingSetup()};
  engine::GameObject& root = rt.Rt.GetScene().CreateObject("Ending");
  engine::GameObject& group = rt.Rt.GetScene().CreateObject("PlayerGroup", &root);
  engine::GameObject& booster = rt.Rt.GetScene().CreateObject("Booster", &root);
  booster.SetActive(false);
  HappyEndingController& ending = root.AddComponent<HappyEndingController>();
  ending.playerGroup = group.TransformRef();
  ending.boosterEffect = booster.AsRef();
  const std::uint64_t first = rt.FrameNumber() + 1;
  while (!booster.ActiveSelf() && rt.FrameNumber() < first + 100) rt.Frame();
  EXPECT_EQ(rt.FrameNumber(), first + kFadeFrames);
}

TEST(HappyEnding, ItsButtonHandlerRequestsTheCreditsAtOnce) {
  HappyScene scene;
  scene.rt.Frames(40);
  scene.Ending->OnButtonClicked();
  EXPECT_EQ(TransitFrames(scene.rt, "Credit"), std::vector<std::uint64_t>{scene.rt.FrameNumber()});
}

}  // namespace
}  // namespace EndingTest
