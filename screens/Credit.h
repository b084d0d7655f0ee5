#pragma once
// The credits screen: its button sends the way back to the title.

#include "engine/ui/HandlerList.h"
#include "screens/AbstractUI.h"

namespace Voidrift::UI {

class Credit : public AbstractUI, public engine::ClickHandlers {
 public:
  void OnClickMainMenu();
  void DescribeHandlers(engine::HandlerList& handlers) override;
};

}  // namespace Voidrift::UI
