// The arrows and their labels over whole games the novice plays (it reads them to find its way),
// on a desktop and on phones: sampled as a person would see them, every label stays beside its
// own arrow, on the screen, off the HUD and the dialogue box, and no arrow covers another at the
// screen's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/Novice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "framework/GameClient.h"
#include "screens/Ingame.h"
#include "screens/LabelPlacement.h"
#include "states/Ingame.h"
#include "tests/framework/GameTest.h"
#include "tests/screens/ArrowSight.h"

namespace Autopilot {
namespace {

using Voidrift::UI::LabelBox;
using VoidriftTest::AgainstEdge;
using VoidriftTest::Apart;
using VoidriftTest::ArrowShape;
using VoidriftTest::Ink;
using VoidriftTest::kFrame;
using VoidriftTest::TestRuntime;
using VoidriftTest::Within;

constexpr int kFramesPerSecond = 60;
// Fifteen frames at 60 a second make four looks a second, so a game of 200 seconds gets at most
// 800.
constexpr int kLookEvery = 15;

struct Device {
  const char* Name;
  engine::ScreenSize Screen;
};

// Empty for an object that is absent or hidden, so a caller can leave out what the player cannot
// see at that moment.
std::optional<LabelBox> BoxOf(const engine::GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return std::nullopt;
  return VoidriftTest::CanvasBox(*object);
}

// The callback cannot end the walk, so the test on `screen` keeps a later active screen from
// replacing the first. Null when none is shown.
const Voidrift::UI::Ingame* ShownPlayScreen(const engine::Scene& scene) {
  const Voidrift::UI::Ingame* screen = nullptr;
  scene.ForEachOfType<Voidrift::UI::Ingame>([&screen](const Voidrift::UI::Ingame& shown) {
    if (!screen && shown.GetGameObject().ActiveInHierarchy()) screen = &shown;
  });
  return screen;
}

// Sums over the looks of one game. `Labels` shows that something was measured, the next four count
// breaches and must end at 0, and `Furthest` only helps explain a failure.
struct Tally {
  int Labels = 0;
  int Far = 0;
  int OffScreen = 0;
  int OnHud = 0;
  int Stacked = 0;
  float Furthest = 0.0f;
};

void Look(TestRuntime& game, const Voidrift::UI::Ingame& screen, Tally& tally) {
  const engine::GameObject& root = screen.GetGameObject();
  const LabelBox safe = *BoxOf(root.Find("Canvas/Indicators"));
  std::vector<LabelBox> hud;
  // A hidden piece takes no room, so a label may lie where the dialogue box would open.
  for (const char* piece :
       {"Canvas/AirGauge", "Canvas/RescueHud", "Canvas/OptionButton", "Canvas/DialogueBox"})
    if (const auto box = BoxOf(root.Find(piece))) hud.push_back(*box);
  // Arrows already met at the edge in this look. Each later one is tested against them before it
  // joins, so it is not compared with itself.
  std::vector<LabelBox> atEdge;
  for (const auto& [arrow, label] : {std::pair{&screen.GreenArrow, &screen.GreenArrowText},
                                     std::pair{&screen.RedArrow, &screen.RedArrowText},
                                     std::pair{&screen.BlueArrow, &screen.BlueArrowText},
                                     std::pair{&screen.WhiteArrow, &screen.WhiteArrowText}}) {
    if (!*arrow || !(*arrow)->GetGameObject().ActiveInHierarchy() || !*label) continue;
    const LabelBox shape = ArrowShape((*arrow)->GetGameObject());
    const LabelBox ink = Ink(game.Rt, **label);
    ++tally.Labels;
    const float apart = Apart(ink, shape);
    tally.Furthest = std::max(tally.Furthest, apart);
    // The allowed gap grows with the arrow: one of 40 by 60 may stand up to 60 from its label.
    if (apart > std::max((*arrow)->SizeDelta.x, (*arrow)->SizeDelta.y)) ++tally.Far;
    if (!Within(ink, safe)) ++tally.OffScreen;
    if (std::any_of(hud.begin(), hud.end(), [&](const LabelBox& p) { return ink.Overlaps(p); }))
      ++tally.OnHud;
    // Arrow and label count as one box when deciding whether they are at the edge: (0,0)-(10,10)
    // with (12,2)-(30,8) gives (0,0)-(30,10). The overlap test below uses the arrow alone.
    const LabelBox both{glm::min(shape.Min, ink.Min), glm::max(shape.Max, ink.Max)};
    if (!AgainstEdge(both, safe)) continue;
    if (std::any_of(atEdge.begin(), atEdge.end(),
                    [&](const LabelBox& other) { return shape.Overlaps(other); }))
      ++tally.Stacked;
    atEdge.push_back(shape);
  }
}

TEST(NoviceArrows, OverWholeGamesLabelsStayBesideTheirArrowsOnTheScreenAndOffTheHud) {
  // Sizes and insets are in pixels, followed or preceded by the scale: 2532 / 3 = 844 wide, and
  // the inset of 141 is 47 at that scale.
  const Device devices[] = {
      {"desktop 1280x720", {1280, 720, 1.0f, {}}},
      {"small phone 640x360 at 2", {1280, 720, 2.0f, {}}},
      {"phone 844x390 at 3 with a notch and a home bar", {2532, 1170, 3.0f, {141, 0, 141, 63}}},
  };
  for (const Device& device : devices) {
    SCOPED_TRACE(device.Name);
    TestRuntime game(VoidriftTest::GameSetup(4, VOIDRIFT_DATA_DIR, kFrame, [](engine::Runtime& rt) {
      InstallNovicePilot(rt, 4);
      rt.LoadScene("Scenes/Main");
      GameClient::GameClient::Instance()->StartState = GameClient::SceneName::Ingame;
    }));
    game.Rt.Screen() = device.Screen;
    Tally tally;
    bool played = false;
    for (int frame = 0; frame < 200 * kFramesPerSecond; ++frame) {
      game.Frame();
      const auto* play = dynamic_cast<GameState::Ingame*>(
          GameClient::GameClient::Instance()->CurrentState().get());
      // Frames before play starts must not end the loop, so the end counts only once play has been
      // seen.
      if (played && !play) break;
      played = played || play;
      if (frame % kLookEvery != 0) continue;
      if (const Voidrift::UI::Ingame* screen = ShownPlayScreen(game.Rt.GetScene()))
        Look(game, *screen, tally);
    }
    // Without this floor, a game that showed no arrows would pass the zero checks below.
    EXPECT_GT(tally.Labels, 500);
    EXPECT_EQ(tally.Far, 0) << "furthest " << tally.Furthest;
    EXPECT_EQ(tally.OffScreen, 0);
    EXPECT_EQ(tally.OnHud, 0);
    EXPECT_EQ(tally.Stacked, 0);
  }
}

}  // namespace
}  // namespace Autopilot
