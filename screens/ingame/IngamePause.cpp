/*
 * Opens and closes the pause popup, sending the matching command each time, and leaves for the
 * intro scene. The popup's own active flag is the only pause state kept here.
 */
#include "screens/ingame/IngamePause.h"

#include "engine/runtime/Runtime.h"
#include "framework/GameClient.h"
#include "screens/ButtonEvent.h"
#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

void IngamePause::OnClickOption() {
  _screen.GetRuntime().GetLog().Write("OnClick Option !");
  SetShown(_screen.Popup, true);
  _screen.SendCommand(ButtonEvent::INGAME_OPTION);
}

void IngamePause::OnClickResume() {
  _screen.GetRuntime().GetLog().Write("OnClick Resume !");
  SetShown(_screen.Popup, false);
  _screen.SendCommand(ButtonEvent::INGAME_RESUME);
}

// An unset popup reads as not paused, even after OnClickOption has sent its command.
bool IngamePause::IsPaused() const {
  const engine::GameObject* popup = _screen.Popup.Get();
  return popup && popup->ActiveSelf();
}

void IngamePause::Leave() {
  _screen.GetRuntime().GetLog().Write("OnClick Quit !");
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

}  // namespace Voidrift::UI
