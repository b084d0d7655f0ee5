#pragma once
// The settings popup (data/UI/UI_Settings.json), from the title and from the pause popup: sound,
// vibration and the ghost of your best switched on or off and kept at once, "how to play" done by
// the screen holding it. Its own settings button opens it:
//   {"type": "Button", "target": {"ref": "Canvas/Settings"}, "handler": "OnClickSettings"}

#include <glm/vec4.hpp>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/ui/HandlerList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Voidrift::UI {

class SettingsPopup : public engine::Component, public engine::ClickHandlers {
 public:
  engine::Ref<engine::Text> SoundLabel;
  engine::Ref<engine::Text> VibrationLabel;
  engine::Ref<engine::Text> GhostLabel;
  // The switches' buttons: lit while on, dark with greyed words while off, so either reads at a
  // glance.
  engine::Ref<engine::Image> SoundSwitch;
  engine::Ref<engine::Image> VibrationSwitch;
  engine::Ref<engine::Image> GhostSwitch;
  glm::vec4 OnColor{0.16f, 0.55f, 0.32f, 1.0f};
  glm::vec4 OffColor{0.17f, 0.18f, 0.22f, 1.0f};
  glm::vec4 OnTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 OffTextColor{0.6f, 0.63f, 0.68f, 1.0f};

  void Open();
  void Close();
  bool IsOpen() const;

  void OnClickSound();
  void OnClickVibration();
  // Takes effect from the next game: one in play keeps the ghost it started with, or none.
  void OnClickGhost();
  void OnClickHowToPlay();

  // The labels follow the choices every frame: the M key mutes while the popup is open too.
  void OnFrame(float delta) override;
  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;

 private:
  void ShowChoices();
  void ShowSwitch(const engine::Ref<engine::Image>& button, const engine::Ref<engine::Text>& label,
                  bool on, const char* text);
};

}  // namespace Voidrift::UI
