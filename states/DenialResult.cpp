#include "states/DenialResult.h"

#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "screens/AbstractUI.h"
#include "states/ResultShot.h"

namespace GameState {

engine::Routine DenialResult::OnEnter() {
  using GameClient::PrefabPath;
  using GameClient::SceneGenerator;
  SceneGenerator::AddLevelObject(GetGameObject());
  // The shot before anything is built: the ending's first frame is already its picture, never
  // play's view of the ending's scene.
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance()) {
    ResultShot::ShowBackground(*rig, false);
    rig->EnableUpdate = false;
    ResultShot::Apply(*rig);
  }
  SceneGenerator::GeneratePrefab(PrefabPath::SCENE_DENIALRESULT);
  SceneGenerator::GeneratePrefab(PrefabPath::UI_DENIALRESULT, Ui);
  if (Ui) co_await EnterPart(*Ui, Ui->OnEnter());
  co_await engine::NextFrame{};
}

engine::Routine DenialResult::OnExit() {
  GameClient::SceneGenerator::ClearScene(false);
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance()) {
    rig->EnableUpdate = true;
    ResultShot::ShowBackground(*rig, true);
  }
  // Ends in the frame that cleared the ending: the next state is built in it, no empty frame shows.
  co_return;
}

void DenialResult::Tick(float delta) {
  (void)delta;
}

}  // namespace GameState
