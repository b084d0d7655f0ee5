#include "states/Credit.h"

#include "framework/Callback.h"
#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "screens/AbstractUI.h"
#include "screens/ButtonEvent.h"

namespace GameState {

using ::GameClient::PrefabPath;
using ::GameClient::SceneGenerator;
using ::GameClient::SceneName;
using Voidrift::UI::ButtonEvent;

engine::Routine Credit::OnEnter() {
  // Registered here and not at creation: the previous state's exit must not clear this object.
  SceneGenerator::AddLevelObject(GetGameObject());
  SceneGenerator::GeneratePrefab(PrefabPath::UI_CREDIT, Ui);
  if (Ui) Ui->BtnDelegate += ::GameClient::Callback<std::string>::Of(*this, &Credit::OnClickEvent);
  co_await engine::NextFrame{};
}

void Credit::Tick(float delta) {
  // Also ticked once after the exit has destroyed the screen: then there is nothing to drive.
  if (Ui) Ui->Tick(delta);
}

engine::Routine Credit::OnExit() {
  SceneGenerator::ClearScene(false);
  co_await engine::NextFrame{};
}

void Credit::OnClickEvent(const std::string& type) {
  if (type == ButtonEvent::CREDIT_GO2MAINMENU)
    ::GameClient::GameClient::RequestTransitToNextScene(SceneName::Intro);
}

}  // namespace GameState
