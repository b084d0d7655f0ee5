#pragma once
// The opening screen: its dialogue box is driven by the opening script; its start button skips to
// play.

#include "engine/ui/HandlerList.h"
#include "screens/AbstractUI.h"

namespace Voidrift::UI {

class Display : public AbstractUI, public engine::ClickHandlers {
 public:
  void OnClickStart();
  void DescribeHandlers(engine::HandlerList& handlers) override;
};

}  // namespace Voidrift::UI
