#pragma once
// The happy result's screen: its button goes straight back to the title, cutting the ending short.

#include "engine/ui/HandlerList.h"
#include "screens/AbstractUI.h"

namespace Voidrift::UI {

class AffirmationResult : public AbstractUI, public engine::ClickHandlers {
 public:
  void OnClickButton();
  void DescribeHandlers(engine::HandlerList& handlers) override;
};

}  // namespace Voidrift::UI
