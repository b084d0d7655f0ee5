/*
 * Builds the opening's screen and scene, then pins the camera rig to one shot with following
 * switched off; the exit clears the level and releases the rig. The start command is the one click
 * handled here, and it only requests the switch to play. Without a camera rig, both routines skip
 * the camera steps.
 */
#include "states/Display.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Callback.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "screens/AbstractUI.h"
#include "screens/ButtonEvent.h"

namespace GameState {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* found = object.Get()) found->SetActive(active);
}

}  // namespace

engine::Routine Display::OnEnter() {
  using GameClient::PrefabPath;
  using GameClient::SceneGenerator;
  SceneGenerator::AddLevelObject(GetGameObject());
  SceneGenerator::GeneratePrefab(PrefabPath::UI_DISPLAY, Ui);
  if (Ui) Ui->BtnDelegate += GameClient::Callback<std::string>::Of(*this, &Display::OnClickEvent);
  SceneGenerator::GeneratePrefab(PrefabPath::SCENE_DISPLAY);
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance()) {
    SetActive(rig->Background, false);
    // Following goes off before the pose is set, so that the rig's own update does not move it off
    // the shot.
    rig->EnableUpdate = false;
    rig->SetPosition(SHOT_POSITION);
    rig->SetRotation(engine::EulerToQuat(SHOT_EULER));
    rig->SetFov(SHOT_FOV);
  }
  co_await engine::NextFrame{};
}

engine::Routine Display::OnExit() {
  GameClient::SceneGenerator::ClearScene(false);
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance()) {
    SetActive(rig->Background, true);
    rig->EnableUpdate = true;
    // The view widens from 11 back to 60, but position and rotation stay as the shot left them.
    rig->SetFov(PLAY_FOV);
  }
  co_await engine::NextFrame{};
}

void Display::Tick(float delta) {
  (void)delta;
}

void Display::OnClickEvent(const std::string& type) {
  if (type == Voidrift::UI::ButtonEvent::DISPLAY_START)
    GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Ingame);
}

}  // namespace GameState
