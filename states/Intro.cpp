#include "states/Intro.h"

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

engine::Routine Intro::OnEnter() {
  // Registered here and not at creation: the previous state's exit must not clear this object.
  SceneGenerator::AddLevelObject(GetGameObject());
  SceneGenerator::GeneratePrefab(PrefabPath::UI_INTRO, Ui);
  if (Ui) Ui->BtnDelegate += ::GameClient::Callback<std::string>::Of(*this, &Intro::OnClickEvent);
  co_await engine::NextFrame{};
}

void Intro::Tick(float delta) {
  // Also ticked once after the exit has destroyed the screen: then there is nothing to drive.
  if (Ui) Ui->Tick(delta);
}

engine::Routine Intro::OnExit() {
  SceneGenerator::ClearScene(false);
  co_await engine::NextFrame{};
}

void Intro::OnClickEvent(const std::string& type) {
  if (type == ButtonEvent::INTRO_START) {
    ::GameClient::GameClient::RequestTransitToNextScene(SceneName::Display);
  } else if (type == ButtonEvent::INTRO_GO2CREDIT) {
    ::GameClient::GameClient::RequestTransitToNextScene(SceneName::Credit);
  }
}

}  // namespace GameState
