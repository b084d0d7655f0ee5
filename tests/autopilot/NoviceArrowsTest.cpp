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
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameClient.h"
#include "screens/Ingame.h"
#include "screens/LabelPlacement.h"
#include "states/Ingame.h"
#include "tests/framework/GameTest.h"

namespace Autopilot {
namespace {

using Voidrift::UI::LabelBox;
using VoidriftTest::kFrame;
using VoidriftTest::TestRuntime;

constexpr int kFramesPerSecond = 60;
constexpr int kLookEvery = 15;

struct Device {
  const char* Name;
  engine::ScreenSize Screen;
};

std::optional<LabelBox> BoxOf(const engine::GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return std::nullopt;
  const std::optional<engine::ResolvedRect> rect = engine::ResolveUiRect(*object);
  if (!rect) return std::nullopt;
  LabelBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const glm::vec2& corner : rect->CanvasCorners()) {
    box.Min = glm::min(box.Min, corner);
    box.Max = glm::max(box.Max, corner);
  }
  return box;
}

// An arrow as drawn: the triangle from its rect's bottom corners to the middle of its top.
LabelBox ArrowShape(const engine::GameObject& arrow) {
  const engine::ResolvedRect rect = *engine::ResolveUiRect(arrow);
  const glm::vec2 min = rect.LocalMin(), max = rect.LocalMax();
  LabelBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const glm::vec2& corner :
       {min, glm::vec2(max.x, min.y), glm::vec2(0.5f * (min.x + max.x), max.y)}) {
    box.Min = glm::min(box.Min, rect.LocalToCanvasPoint(corner));
    box.Max = glm::max(box.Max, rect.LocalToCanvasPoint(corner));
  }
  return box;
}

// A label's line as drawn: its rect, as wide as the line.
LabelBox Ink(engine::Runtime& runtime, const engine::Text& label) {
  LabelBox box = *BoxOf(&label.GetGameObject());
  const std::optional<float> width = runtime.Find<engine::UiSystem>()->LineWidth(label);
  const float middle = 0.5f * (box.Min.x + box.Max.x);
  if (width && *width < box.Max.x - box.Min.x)
    box = {{middle - 0.5f * *width, box.Min.y}, {middle + 0.5f * *width, box.Max.y}};
  return box;
}

float Apart(const LabelBox& a, const LabelBox& b) {
  return glm::length(glm::max(glm::max(a.Min - b.Max, b.Min - a.Max), 0.0f));
}

bool Within(const LabelBox& box, const LabelBox& outer) {
  constexpr float kSlack = 0.5f;
  return box.Min.x >= outer.Min.x - kSlack && box.Min.y >= outer.Min.y - kSlack &&
         box.Max.x <= outer.Max.x + kSlack && box.Max.y <= outer.Max.y + kSlack;
}

// Touching the edge of `outer`, from inside.
bool AgainstEdge(const LabelBox& box, const LabelBox& outer) {
  const glm::vec2 low = box.Min - outer.Min, high = outer.Max - box.Max;
  return std::min(std::min(low.x, low.y), std::min(high.x, high.y)) < 0.5f;
}

const Voidrift::UI::Ingame* ShownPlayScreen(const engine::Scene& scene) {
  const Voidrift::UI::Ingame* screen = nullptr;
  scene.ForEachOfType<Voidrift::UI::Ingame>([&screen](const Voidrift::UI::Ingame& shown) {
    if (!screen && shown.GetGameObject().ActiveInHierarchy()) screen = &shown;
  });
  return screen;
}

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
  for (const char* piece :
       {"Canvas/AirGauge", "Canvas/RescueHud", "Canvas/OptionButton", "Canvas/DialogueBox"})
    if (const auto box = BoxOf(root.Find(piece))) hud.push_back(*box);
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
    if (apart > std::max((*arrow)->SizeDelta.x, (*arrow)->SizeDelta.y)) ++tally.Far;
    if (!Within(ink, safe)) ++tally.OffScreen;
    if (std::any_of(hud.begin(), hud.end(), [&](const LabelBox& p) { return ink.Overlaps(p); }))
      ++tally.OnHud;
    const LabelBox both{glm::min(shape.Min, ink.Min), glm::max(shape.Max, ink.Max)};
    if (!AgainstEdge(both, safe)) continue;
    if (std::any_of(atEdge.begin(), atEdge.end(),
                    [&](const LabelBox& other) { return shape.Overlaps(other); }))
      ++tally.Stacked;
    atEdge.push_back(shape);
  }
}

TEST(NoviceArrows, OverWholeGamesLabelsStayBesideTheirArrowsOnTheScreenAndOffTheHud) {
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
      if (played && !play) break;
      played = played || play;
      if (frame % kLookEvery != 0) continue;
      if (const Voidrift::UI::Ingame* screen = ShownPlayScreen(game.Rt.GetScene()))
        Look(game, *screen, tally);
    }
    EXPECT_GT(tally.Labels, 500);
    EXPECT_EQ(tally.Far, 0) << "furthest " << tally.Furthest;
    EXPECT_EQ(tally.OffScreen, 0);
    EXPECT_EQ(tally.OnHud, 0);
    EXPECT_EQ(tally.Stacked, 0);
  }
}

}  // namespace
}  // namespace Autopilot
