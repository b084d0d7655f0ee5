#include "states/MenuState.h"

#include "framework/Callback.h"
#include "framework/CameraManager.h"
#include "framework/SceneGenerator.h"
#include "screens/AbstractUI.h"

namespace GameState {

using ::GameClient::SceneGenerator;

engine::Routine MenuState::OnEnter() {
  // Registered here and not at creation: the previous state's exit must not clear this object.
  SceneGenerator::AddLevelObject(GetGameObject());
  if (::GameClient::CameraManager* rig = ::GameClient::CameraManager::Instance())
    rig->RestoreDefaults();
  SceneGenerator::GeneratePrefab(ScreenPath(), Ui);
  if (Ui)
    Ui->BtnDelegate += ::GameClient::Callback<std::string>::Of(*this, &MenuState::OnClickEvent);
  co_await engine::NextFrame{};
}

void MenuState::Tick(float delta) {
  // Also ticked once after the exit has destroyed the screen: then there is nothing to drive.
  if (Ui) Ui->Tick(delta);
}

engine::Routine MenuState::OnExit() {
  SceneGenerator::ClearScene(false);
  co_await engine::NextFrame{};
}

}  // namespace GameState
