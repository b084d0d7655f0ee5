#include "screens/Intro.h"

#include "engine/platform/DeviceRequests.h"
#include "engine/runtime/Runtime.h"
#include "screens/ButtonEvent.h"

namespace Voidrift::UI {

void Intro::OnClickStart() {
  // The first tap of a game is the moment a browser lets a page go full screen.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) {
    device->EnterFullScreen();
    device->OfferFullScreen(false);
  }
  SendCommand(ButtonEvent::INTRO_START);
}

void Intro::OnClickGo2Credit() {
  SendCommand(ButtonEvent::INTRO_GO2CREDIT);
}

void Intro::OnFrame(float) {
  // The platform's own full-screen control shows on the title only, off the steering halves.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) device->OfferFullScreen(true);
  if (GetRuntime().GetInput().KeyWentDown("escape")) GetRuntime().RequestQuit();
}

void Intro::OnDestroy() {
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) device->OfferFullScreen(false);
}

void Intro::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickStart", [this] { OnClickStart(); });
  handlers.Add("OnClickGo2Credit", [this] { OnClickGo2Credit(); });
}

}  // namespace Voidrift::UI
