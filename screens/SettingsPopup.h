#pragma once
// The settings popup (data/UI/UI_Settings.json), from the title and from the pause popup: sound
// and vibration switched on or off and kept at once, "how to play" done by the screen holding it.
// Its own settings button opens it:
//   {"type": "Button", "target": {"ref": "Canvas/Settings"}, "handler": "OnClickSettings"}

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Text.h"

namespace Voidrift::UI {

class SettingsPopup : public engine::Component, public engine::ClickHandlers {
 public:
  engine::Ref<engine::Text> SoundLabel;
  engine::Ref<engine::Text> VibrationLabel;

  void Open();
  void Close();
  bool IsOpen() const;

  void OnClickSound();
  void OnClickVibration();
  void OnClickHowToPlay();

  // The labels follow the choices every frame: the M key mutes while the popup is open too.
  void OnFrame(float delta) override;
  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;

 private:
  void ShowChoices();
};

}  // namespace Voidrift::UI
