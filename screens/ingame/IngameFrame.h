#pragma once
// The play screen's work of every frame, whether or not the play state ticks the screen and
// whether or not the pause popup is open: the Esc key, the steering reports, the HUD that the
// arrows and their labels keep clear of, and the arrows. On the screen's object, beside it:
//   {"type": "Voidrift.UI.IngameFrame"}, right after Voidrift.UI.Ingame on UI/UI_Ingame

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/ingame/IngameArrowLabels.h"
#include "screens/ingame/IngameArrows.h"
#include "screens/ingame/IngameEdgeRoom.h"
#include "screens/ingame/IngameMuteRoom.h"
#include "screens/ingame/IngameRescueCount.h"
#include "screens/ingame/IngameSteering.h"

namespace Voidrift::UI {

class Ingame;

class IngameFrame : public engine::Component {
 public:
  // Throws engine::MissingReferenceError when its object carries no play screen.
  void OnCreate() override;
  void OnFrame(float delta) override;

 private:
  struct Parts {
    explicit Parts(Ingame& screen)
        : Steering(screen),
          MuteRoom(screen),
          RescueCount(screen),
          Arrows(screen),
          EdgeRoom(screen),
          ArrowLabels(screen) {}
    IngameSteering Steering;
    IngameMuteRoom MuteRoom;
    IngameRescueCount RescueCount;
    IngameArrows Arrows;
    IngameEdgeRoom EdgeRoom;
    IngameArrowLabels ArrowLabels;
  };

  // Esc is the desktop's pause button, and its resume button while the popup is open; it opens
  // the popup only when a tap could press the pause button (not while the tutorial covers it).
  void HandleEscape();
  bool OptionButtonReachable() const;
  void UpdateIndicator();

  engine::Ref<Ingame> _screen;
  std::unique_ptr<Parts> _parts;
};

}  // namespace Voidrift::UI
