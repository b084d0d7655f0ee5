#pragma once
// The title screen: its start and credits buttons send their commands to the title state; Esc
// quits the game, as on any desktop title screen. The platform's full-screen control is offered
// here only, and the start tap goes full screen.

#include "engine/ui/HandlerList.h"
#include "screens/AbstractUI.h"

namespace Voidrift::UI {

class Intro : public AbstractUI, public engine::ClickHandlers {
 public:
  void OnClickStart();
  void OnClickGo2Credit();
  void DescribeHandlers(engine::HandlerList& handlers) override;
  void OnFrame(float delta) override;
  void OnDestroy() override;
};

}  // namespace Voidrift::UI
