/*
 * Shows the player's settings as three switches and flips them on a tap. The settings object in
 * the runtime is the one source of truth: a click changes it, then ShowChoices reads everything
 * back and repaints all three switches, as OnFrame also does. The popup keeps no copy of the
 * choices, and whether it is open is its game object's active flag. "How to play" is passed to the
 * screen found above the popup.
 */
#include "screens/SettingsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "playfield/PlayerSettings.h"
#include "screens/PopupHost.h"

namespace Voidrift::UI {

namespace {

// Reads the three choices together; without a settings object the defaults of Choices stand.
GameClient::Choices Current(const engine::Runtime& runtime) {
  GameClient::Choices choices;
  if (const auto* settings = runtime.Find<GameClient::PlayerSettings>()) {
    choices.Sound = settings->Sound();
    choices.Vibration = settings->Vibration();
    choices.Ghost = settings->Ghost();
  }
  return choices;
}

void SetLabel(const engine::Ref<engine::Text>& label, const char* text) {
  // The text is set only when it differs, since this runs for each label on every frame.
  if (engine::Text* shown = label.Get(); shown && shown->Text != text) shown->SetText(text);
}

void SetColor(const engine::Ref<engine::Image>& image, const glm::vec4& color) {
  if (engine::Image* shown = image.Get()) shown->Color = color;
}

void SetColor(const engine::Ref<engine::Text>& text, const glm::vec4& color) {
  if (engine::Text* shown = text.Get()) shown->Color = color;
}

}  // namespace

void SettingsPopup::Open() {
  // Painted before the popup is activated, so it does not appear with words or colours from the
  // last time it was open.
  ShowChoices();
  GetGameObject().SetActive(true);
}

void SettingsPopup::Close() {
  GetGameObject().SetActive(false);
}

bool SettingsPopup::IsOpen() const {
  return GetGameObject().ActiveSelf();
}

void SettingsPopup::OnClickSound() {
  // Without a settings object the tap changes nothing, and the repaint below shows the defaults
  // again.
  if (auto* settings = GetRuntime().Find<GameClient::PlayerSettings>())
    settings->SetSound(!settings->Sound());
  ShowChoices();
}

void SettingsPopup::OnClickVibration() {
  // The new value is the opposite of the stored one, not of what the label says, so a label that
  // lags cannot turn the tap around.
  if (auto* settings = GetRuntime().Find<GameClient::PlayerSettings>())
    settings->SetVibration(!settings->Vibration());
  ShowChoices();
}

void SettingsPopup::OnClickGhost() {
  if (auto* settings = GetRuntime().Find<GameClient::PlayerSettings>())
    settings->SetGhost(!settings->Ghost());
  // Repainted at once rather than left to the next frame's OnFrame.
  ShowChoices();
}

void SettingsPopup::OnClickHowToPlay() {
  // Closed first, so the popup is out of the way before the host starts the teaching, and closes
  // even if there is no host.
  Close();
  if (PopupHost* host = PopupHost::Of(GetGameObject())) host->ShowHowToPlay();
}

void SettingsPopup::OnFrame(float) {
  ShowChoices();
}

void SettingsPopup::ShowChoices() {
  const GameClient::Choices choices = Current(GetRuntime());
  ShowSwitch(SoundSwitch, SoundLabel, choices.Sound,
             choices.Sound ? "소리 켬 · SOUND ON" : "소리 끔 · SOUND OFF");
  ShowSwitch(VibrationSwitch, VibrationLabel, choices.Vibration,
             choices.Vibration ? "진동 켬 · VIBRATION ON" : "진동 끔 · VIBRATION OFF");
  ShowSwitch(GhostSwitch, GhostLabel, choices.Ghost,
             choices.Ghost ? "유령 켬 · GHOST ON" : "유령 끔 · GHOST OFF");
}

// One switch is three changes that belong together: the words, the button's colour and the words'
// colour, the last two picked by the same flag.
void SettingsPopup::ShowSwitch(const engine::Ref<engine::Image>& button,
                               const engine::Ref<engine::Text>& label, bool on, const char* text) {
  SetLabel(label, text);
  SetColor(button, on ? OnColor : OffColor);
  SetColor(label, on ? OnTextColor : OffTextColor);
}

void SettingsPopup::DescribeFields(engine::FieldList& fields) {
  fields.Add("SoundLabel", SoundLabel);
  fields.Add("VibrationLabel", VibrationLabel);
  fields.Add("GhostLabel", GhostLabel);
  fields.Add("SoundSwitch", SoundSwitch);
  fields.Add("VibrationSwitch", VibrationSwitch);
  fields.Add("GhostSwitch", GhostSwitch);
  // The colours are fields too, so a template can replace the defaults given in the class.
  fields.Add("OnColor", OnColor);
  fields.Add("OffColor", OffColor);
  fields.Add("OnTextColor", OnTextColor);
  fields.Add("OffTextColor", OffTextColor);
}

void SettingsPopup::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickSettings", [this] { Open(); });
  handlers.Add("OnClickSettingsSound", [this] { OnClickSound(); });
  handlers.Add("OnClickSettingsVibration", [this] { OnClickVibration(); });
  handlers.Add("OnClickSettingsGhost", [this] { OnClickGhost(); });
  handlers.Add("OnClickSettingsHowToPlay", [this] { OnClickHowToPlay(); });
  handlers.Add("OnClickSettingsClose", [this] { Close(); });
}

}  // namespace Voidrift::UI
