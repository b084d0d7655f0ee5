#include "screens/Intro.h"

#include "engine/runtime/Runtime.h"
#include "screens/ButtonEvent.h"

namespace Voidrift::UI {

void Intro::OnClickStart() {
  SendCommand(ButtonEvent::INTRO_START);
}

void Intro::OnClickDaily() {
  SendCommand(ButtonEvent::INTRO_DAILY);
}

void Intro::OnClickGo2Credit() {
  SendCommand(ButtonEvent::INTRO_GO2CREDIT);
}

void Intro::OnFrame(float) {
  if (GetRuntime().GetInput().KeyWentDown("escape")) GetRuntime().RequestQuit();
}

void Intro::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickStart", [this] { OnClickStart(); });
  handlers.Add("OnClickDaily", [this] { OnClickDaily(); });
  handlers.Add("OnClickGo2Credit", [this] { OnClickGo2Credit(); });
}

}  // namespace Voidrift::UI
