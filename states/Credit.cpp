/*
 * Names the credits screen's prefab and answers the main-menu command by requesting the title
 * scene; a command with any other string is ignored.
 */
#include "states/Credit.h"

#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "screens/ButtonEvent.h"

namespace GameState {

using ::GameClient::SceneName;
using Voidrift::UI::ButtonEvent;

const std::string& Credit::ScreenPath() const {
  return ::GameClient::PrefabPath::UI_CREDIT;
}

void Credit::OnClickEvent(const std::string& type) {
  if (type == ButtonEvent::CREDIT_GO2MAINMENU)
    ::GameClient::GameClient::RequestTransitToNextScene(SceneName::Intro);
}

}  // namespace GameState
