/*
 * Ties the type names that templates write to the component classes behind them, in one pass over
 * the registry it is given. It keeps no state of its own.
 */
#include "screens/ScreenComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "screens/AffirmationResult.h"
#include "screens/Background.h"
#include "screens/Credit.h"
#include "screens/DenialResult.h"
#include "screens/Display.h"
#include "screens/Ingame.h"
#include "screens/Intro.h"
#include "screens/MuteIndicator.h"
#include "screens/QuitPopup.h"
#include "screens/ReplayBadge.h"
#include "screens/SettingsPopup.h"
#include "screens/ingame/IngameFrame.h"

namespace Voidrift::UI {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  // The string is what a template's "type" must spell, so renaming a class here must leave its
  // string alone unless the templates change too. A further screen component needs its header
  // included above and a line of its own.
  registry.Register<Intro>("Voidrift.UI.Intro");
  registry.Register<Display>("Voidrift.UI.Display");
  registry.Register<Ingame>("Voidrift.UI.Ingame");
  registry.Register<IngameFrame>("Voidrift.UI.IngameFrame");
  registry.Register<AffirmationResult>("Voidrift.UI.AffirmationResult");
  registry.Register<DenialResult>("Voidrift.UI.DenialResult");
  registry.Register<Credit>("Voidrift.UI.Credit");
  registry.Register<Background>("Voidrift.UI.Background");
  registry.Register<MuteIndicator>("Voidrift.UI.MuteIndicator");
  registry.Register<ReplayBadge>("Voidrift.UI.ReplayBadge");
  registry.Register<SettingsPopup>("Voidrift.UI.SettingsPopup");
  registry.Register<QuitPopup>("Voidrift.UI.QuitPopup");
}

}  // namespace Voidrift::UI
