#pragma once
// The title screen: its start, daily and credits buttons send their commands to the title state;
// Esc asks whether to quit the game (yes quits, as on any desktop title screen), or closes the
// popup that is open. It holds the settings popup, whose "how to play" starts a game that teaches
// again. The platform's full-screen control is offered here only, and the start and daily taps go
// full screen. A returning player sees their best time there, and today's best once there is one.

#include "engine/core/Ref.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Text.h"
#include "screens/AbstractUI.h"
#include "screens/PopupHost.h"
#include "screens/QuitPopup.h"
#include "screens/SettingsPopup.h"

namespace Voidrift::UI {

class Intro : public AbstractUI, public engine::ClickHandlers, public PopupHost {
 public:
  engine::Ref<SettingsPopup> Settings;
  engine::Ref<QuitPopup> Quit;
  // Hidden while there is no record to show.
  engine::Ref<engine::Text> Records;

  void OnClickStart();
  void OnClickDaily();
  void OnClickGo2Credit();
  void ShowHowToPlay() override;
  void Leave() override;
  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;
  void OnFirstRun() override;
  void OnFrame(float delta) override;
  void OnDestroy() override;

 private:
  void GoFullScreen();
  void ShowRecords();
  void HandleEscape();
};

}  // namespace Voidrift::UI
