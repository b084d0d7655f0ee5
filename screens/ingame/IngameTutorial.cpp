#include "screens/ingame/IngameTutorial.h"

#include "engine/runtime/Runtime.h"
#include "screens/ButtonEvent.h"
#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

void IngameTutorial::OnClickTutorialExit() {
  _screen.GetRuntime().GetLog().Write("On Click Tutorial Exit ! ");
  _screen.SendCommand(ButtonEvent::INGAME_TUTORIAL_EXIT);
}

void IngameTutorial::CloseTutorialPopup() {
  SetShown(_screen.TutorialPopup, false);
}

}  // namespace Voidrift::UI
