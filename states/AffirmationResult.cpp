#include "states/AffirmationResult.h"

#include <cmath>
#include <optional>

#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiElements.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "screens/AbstractUI.h"
#include "states/ResultShot.h"

namespace GameState {

namespace {

// Room kept between the ending's subject and the results over it, as a share of the screen.
constexpr float CLEARANCE = 0.02f;

// The band of the screen the ending shows between the heading and the figures (today's box,
// when there will be one, stands above them), as fractions of its height from the top.
std::optional<ResultShot::Framing> FramingBetween(const engine::GameObject& screen, bool daily,
                                                  float opening) {
  const engine::GameObject* canvas = screen.Find("Canvas");
  const engine::GameObject* banner = screen.Find("Canvas/Banner");
  const engine::GameObject* figures = screen.Find(daily ? "Canvas/Daily" : "Canvas/Stats");
  if (!canvas || !banner || !figures) return std::nullopt;
  const auto whole = engine::ResolveUiRect(*canvas);
  const auto heading = engine::ResolveUiRect(*banner);
  const auto below = engine::ResolveUiRect(*figures);
  if (!whole || !heading || !below) return std::nullopt;
  // The root rect is the safe area; its margins reach out to the screen's edges.
  const float screenTop = whole->CanvasCorners()[2].y + whole->Margins.w;
  const float screenHeight = whole->Size.y + whole->Margins.y + whole->Margins.w;
  if (screenHeight <= 0.0f) return std::nullopt;
  const auto fromTop = [&](float y) { return (screenTop - y) / screenHeight; };
  return ResultShot::Between(fromTop(heading->CanvasCorners()[0].y) + CLEARANCE,
                             fromTop(below->CanvasCorners()[2].y) - CLEARANCE, opening);
}

}  // namespace

engine::Routine AffirmationResult::OnEnter() {
  using GameClient::PrefabPath;
  using GameClient::SceneGenerator;
  SceneGenerator::AddLevelObject(GetGameObject());
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance()) {
    rig->EnableUpdate = false;
    ResultShot::ShowBackground(*rig, false);
    ResultShot::Apply(*rig);
  }
  SceneGenerator::GeneratePrefab(PrefabPath::SCENE_AFFIRMATIONRESULT);
  SceneGenerator::GeneratePrefab(PrefabPath::UI_AFFIRMATIONRESULT, Ui);
  // Framed for this screen's results before they show, in the same frame.
  const GameClient::GameClient* client = GameClient::GameClient::Instance();
  const bool daily = client && client->LastRun && client->LastRun->Daily;
  GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  if (rig && rig->MainCamera && Ui) {
    const engine::ScreenSize& screen = GetRuntime().Screen();
    engine::Camera& camera = *rig->MainCamera;
    const float opening =
        std::tan(glm::radians(camera.FieldOfViewFor(screen.Width, screen.Height)) * 0.5f) /
        std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    if (const auto framing = FramingBetween(Ui->GetGameObject(), daily, opening))
      ResultShot::Apply(*rig, *framing);
  }
  if (Ui) co_await EnterPart(*Ui, Ui->OnEnter());
  co_await engine::NextFrame{};
}

engine::Routine AffirmationResult::OnExit() {
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance()) {
    rig->EnableUpdate = true;
    rig->SetFov(ResultShot::PLAY_FOV);
  }
  if (Ui) co_await ExitPart(*Ui, Ui->OnExit());
  GameClient::SceneGenerator::ClearScene(false);
  // Ends in the frame that cleared the ending, so the next state is built in that same frame and
  // no frame shows the ending under play's view or the emptied scene.
}

void AffirmationResult::Tick(float delta) {
  if (Ui) Ui->Tick(delta);
}

}  // namespace GameState
