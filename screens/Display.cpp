/*
 * Turns the handler name OnClickStart into the DISPLAY_START command, leaving the skip itself to
 * the listener.
 */
#include "screens/Display.h"

#include "screens/ButtonEvent.h"

namespace Voidrift::UI {

void Display::OnClickStart() {
  SendCommand(ButtonEvent::DISPLAY_START);
}

void Display::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickStart", [this] { OnClickStart(); });
}

}  // namespace Voidrift::UI
