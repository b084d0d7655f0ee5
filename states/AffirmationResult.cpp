#include "states/AffirmationResult.h"

#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "screens/AbstractUI.h"
#include "states/ResultShot.h"

namespace GameState {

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
