#pragma once
// "Quit? yes / no" (data/UI/UI_Quit.json), asked once before the title closes the game or the
// pause popup leaves play: a stray tap on a phone must not end it. No goes back to where the
// player was; yes leaves the way the screen holding it leaves.

#include "engine/core/Component.h"
#include "engine/ui/HandlerList.h"

namespace Voidrift::UI {

class QuitPopup : public engine::Component, public engine::ClickHandlers {
 public:
  void Ask();
  bool IsAsking() const;
  void OnClickYes();
  void OnClickNo();

  // Runs no frame work.
  bool HasFrameCallback() const override { return false; }
  void DescribeHandlers(engine::HandlerList& handlers) override;
};

}  // namespace Voidrift::UI
