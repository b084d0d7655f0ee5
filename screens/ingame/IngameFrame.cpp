/*
 * Runs the play screen's per-frame work in a fixed order: the escape key, the screen's sleep
 * setting, steering, the tutorial, the HUD, then the arrows. The bits of the touch report feed the
 * second report, whose bits drive the tutorial.
 */
#include "screens/ingame/IngameFrame.h"

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceRequests.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "screens/Ingame.h"
#include "screens/ingame/ArrowBoxes.h"
#include "screens/ingame/IngamePause.h"

namespace Voidrift::UI {

void IngameFrame::OnCreate() {
  Ingame* screen = GetGameObject().GetComponent<Ingame>();
  if (!screen)
    throw engine::MissingReferenceError("IngameFrame: " + GetGameObject().Name() +
                                        " carries no Voidrift.UI.Ingame");
  _screen = engine::RefTo(*screen);
  _parts = std::make_unique<Parts>(*screen);
}

void IngameFrame::OnFrame(float delta) {
  // The parts hold plain references to the screen, so none of them may run once this ref is empty.
  if (!_screen) return;
  HandleEscape();
  // No dimming mid-flight; a paused game lets the screen sleep.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>())
    device->KeepScreenOn(!_screen->IsPaused());
  const int touchBits = _parts->Steering.TouchEvent();
  _screen->UpdateTutorial(_parts->Steering.InputEvent(touchBits), delta);
  // Before the arrows: their labels keep clear of the HUD as it is this frame.
  _parts->MuteRoom.Update();
  _parts->RescueCount.UpdateRescueHud(delta);
  UpdateIndicator();
}

void IngameFrame::HandleEscape() {
  if (!GetRuntime().GetInput().KeyWentDown("escape")) return;
  // A true result spends the press, so one press never both closes something and resumes play.
  if (_screen->CloseOverPause()) return;
  if (_screen->IsPaused()) {
    _screen->OnClickResume();
  } else if (OptionButtonReachable()) {
    _screen->OnClickOption();
  }
}

bool IngameFrame::OptionButtonReachable() const {
  const engine::UiSystem* ui = GetRuntime().Find<engine::UiSystem>();
  return ui && ui->CanPress(IngamePause::OPTION_HANDLER);
}

void IngameFrame::UpdateIndicator() {
  const std::vector<LabelBox> hud = HudBoxes(*_screen, _parts->MuteRoom.MutedIcon());
  const auto indicators = _parts->Arrows.UpdateIndicator(hud);
  if (!indicators) return;
  // Labels go home first because Spread measures each arrow together with its label; they are
  // placed last, around arrows that have settled.
  _parts->ArrowLabels.SendHome(*indicators);
  _parts->EdgeRoom.Spread(*indicators, hud);
  _parts->ArrowLabels.PlaceLabels(*indicators, hud);
}

}  // namespace Voidrift::UI
