#include "screens/SettingsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "playfield/PlayerSettings.h"
#include "screens/PopupHost.h"

namespace Voidrift::UI {

namespace {

GameClient::Choices Current(const engine::Runtime& runtime) {
  GameClient::Choices choices;
  if (const auto* settings = runtime.Find<GameClient::PlayerSettings>()) {
    choices.Sound = settings->Sound();
    choices.Vibration = settings->Vibration();
  }
  return choices;
}

void SetLabel(const engine::Ref<engine::Text>& label, const char* text) {
  if (engine::Text* shown = label.Get(); shown && shown->Text != text) shown->SetText(text);
}

}  // namespace

void SettingsPopup::Open() {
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
  if (auto* settings = GetRuntime().Find<GameClient::PlayerSettings>())
    settings->SetSound(!settings->Sound());
  ShowChoices();
}

void SettingsPopup::OnClickVibration() {
  if (auto* settings = GetRuntime().Find<GameClient::PlayerSettings>())
    settings->SetVibration(!settings->Vibration());
  ShowChoices();
}

void SettingsPopup::OnClickHowToPlay() {
  Close();
  if (PopupHost* host = PopupHost::Of(GetGameObject())) host->ShowHowToPlay();
}

void SettingsPopup::OnFrame(float) {
  ShowChoices();
}

void SettingsPopup::ShowChoices() {
  const GameClient::Choices choices = Current(GetRuntime());
  SetLabel(SoundLabel, choices.Sound ? "소리 켬 · SOUND ON" : "소리 끔 · SOUND OFF");
  SetLabel(VibrationLabel,
           choices.Vibration ? "진동 켬 · VIBRATION ON" : "진동 끔 · VIBRATION OFF");
}

void SettingsPopup::DescribeFields(engine::FieldList& fields) {
  fields.Add("SoundLabel", SoundLabel);
  fields.Add("VibrationLabel", VibrationLabel);
}

void SettingsPopup::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickSettings", [this] { Open(); });
  handlers.Add("OnClickSettingsSound", [this] { OnClickSound(); });
  handlers.Add("OnClickSettingsVibration", [this] { OnClickVibration(); });
  handlers.Add("OnClickSettingsHowToPlay", [this] { OnClickHowToPlay(); });
  handlers.Add("OnClickSettingsClose", [this] { Close(); });
}

}  // namespace Voidrift::UI
