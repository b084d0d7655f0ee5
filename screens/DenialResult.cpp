/*
 * Ties the handler name OnClickButton to a direct request for the Intro scene, with no command
 * through BtnDelegate.
 */
#include "screens/DenialResult.h"

#include "framework/GameClient.h"

namespace Voidrift::UI {

void DenialResult::OnClickButton() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

void DenialResult::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickButton", [this] { OnClickButton(); });
}

}  // namespace Voidrift::UI
