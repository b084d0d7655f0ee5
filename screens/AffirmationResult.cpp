#include "screens/AffirmationResult.h"

#include "framework/GameClient.h"

namespace Voidrift::UI {

void AffirmationResult::OnClickButton() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

void AffirmationResult::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickButton", [this] { OnClickButton(); });
}

}  // namespace Voidrift::UI
