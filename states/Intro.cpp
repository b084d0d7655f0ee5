/*
 * Gives MenuState the title screen's template and turns its button events into state switches,
 * settling first whether the coming run is a daily one.
 */
#include "states/Intro.h"

#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "screens/ButtonEvent.h"

namespace GameState {

using ::GameClient::SceneName;
using Voidrift::UI::ButtonEvent;

const std::string& Intro::ScreenPath() const {
  return ::GameClient::PrefabPath::UI_INTRO;
}

void Intro::OnClickEvent(const std::string& type) {
  if (type == ButtonEvent::INTRO_START || type == ButtonEvent::INTRO_DAILY) {
    // A second tap while the first one's switch is under way changes nothing.
    ::GameClient::GameClient* client = ::GameClient::GameClient::Instance();
    if (client && !client->TransitUnderWay()) {
      // Cleared for a plain start too, so a date left by an earlier daily run does not carry over.
      client->Daily.reset();
      if (type == ButtonEvent::INTRO_DAILY) client->Daily = client->Today();
    }
    ::GameClient::GameClient::RequestTransitToNextScene(SceneName::Display);
  } else if (type == ButtonEvent::INTRO_GO2CREDIT) {
    ::GameClient::GameClient::RequestTransitToNextScene(SceneName::Credit);
  }
}

}  // namespace GameState
