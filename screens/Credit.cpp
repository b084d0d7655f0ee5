/*
 * Turns the button's handler name into the CREDIT_GO2MAINMENU command; whoever listens on
 * BtnDelegate acts on it.
 */
#include "screens/Credit.h"

#include "screens/ButtonEvent.h"

namespace Voidrift::UI {

void Credit::OnClickMainMenu() {
  SendCommand(ButtonEvent::CREDIT_GO2MAINMENU);
}

void Credit::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickMainMenu", [this] { OnClickMainMenu(); });
}

}  // namespace Voidrift::UI
