/*
 * Receives the play state's calls, the button clicks and two game events, and passes them to the
 * part objects for the clock, dialogue, air gauge, pause and tutorial. Little state is kept here:
 * whether play is paused is asked of the pause part, and whether teaching shows is read from the
 * popup object. OnEnter registers the event callbacks and OnExit clears them, so the two calls
 * belong in pairs. The two Describe methods publish the fields and click handlers by name.
 */
#include "screens/Ingame.h"

#include "engine/platform/DeviceRequests.h"
#include "engine/runtime/Runtime.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "screens/ButtonEvent.h"
#include "screens/ingame/IngameArrows.h"

namespace Voidrift::UI {

using GameClient::EUnitType;
using GameClient::EventInfo;
using GameClient::EventManager;

engine::Routine Ingame::OnEnter() {
  // The base class's entry is awaited first, so the tutorial choice and the event callbacks below
  // come only after it has finished.
  co_await StartRoutine(AbstractUI::OnEnter());
  // Decided now, not once play has been built: a taught player never sees the box flash by.
  const GameClient::GameClient* client = GameClient::GameClient::Instance();
  // Either reason alone skips the teaching: it is remembered from before, or this game is a retry.
  // Without a client the game counts as no retry.
  if (IngameTutorial::Remembered(GetRuntime()) || (client && client->Retrying))
    _tutorial.CloseTutorialPopup();
  else
    _tutorial.Begin();
  EventManager& events = EventManager::Instance();
  events.AddEvent(EventInfo::AIRVALUE_CHANGE,
                  GameClient::Callback<int>::Of(*this, &Ingame::EventAirValueChange));
  events.AddEvent(EventInfo::INDICATOR_EVENT,
                  GameClient::Callback<EUnitType>::Of(*this, &Ingame::EventIndicatorEvent));
}

// There is no pause check here, unlike in UpdateTutorial: the parts advance by whatever delta the
// caller hands in.
void Ingame::Tick(float delta) {
  _clock.Tick(delta);
  _dialogue.Tick(delta);
  _airGauge.Tick(delta);
}

engine::Routine Ingame::OnExit() {
  co_await StartRoutine(AbstractUI::OnExit());
  EventManager& events = EventManager::Instance();
  // ClearEvent is given the event alone, not the callback that OnEnter added.
  events.ClearEvent(EventInfo::AIRVALUE_CHANGE);
  events.ClearEvent(EventInfo::INDICATOR_EVENT);
  // Ends the request to keep the screen on, so that it does not outlast play. The service may be
  // absent, hence the null check.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) device->KeepScreenOn(false);
}

void Ingame::PlayDialogue(std::vector<GameClient::DialogueData> data) {
  _dialogue.PlayDialogue(std::move(data));
}

void Ingame::EventAirValueChange(int value) {
  _airGauge.EventAirValueChange(value);
}

void Ingame::EventIndicatorEvent(EUnitType type) {
  HideArrowOf(*this, type);
}

void Ingame::OnClickOption() {
  _pause.OnClickOption();
}

void Ingame::OnClickResume() {
  _pause.OnClickResume();
}

bool Ingame::IsPaused() const {
  return _pause.IsPaused();
}

// The question needs its popup: where Quit is not set, the click leaves play at once.
void Ingame::OnClickQuit() {
  if (QuitPopup* quit = Quit.Get()) {
    quit->Ask();
  } else {
    Leave();
  }
}

void Ingame::Leave() {
  _pause.Leave();
}

// Closes one popup per call, the quit question before the settings. With both open, the first call
// answers no, the second closes the settings and the third returns false, which tells the caller
// that nothing lay over the pause popup.
bool Ingame::CloseOverPause() {
  if (QuitPopup* quit = Quit.Get(); quit && quit->IsAsking()) {
    quit->OnClickNo();
    return true;
  }
  if (SettingsPopup* settings = Settings.Get(); settings && settings->IsOpen()) {
    settings->Close();
    return true;
  }
  return false;
}

void Ingame::OnClickTutorialExit() {
  _tutorial.OnClickTutorialExit();
}

void Ingame::CloseTutorialPopup() {
  _tutorial.CloseTutorialPopup();
}

// The pause popup closes before the teaching begins, because UpdateTutorial ignores steering while
// paused and the first step could not advance. The command goes out last, when the teaching has
// already been started.
void Ingame::OnClickHowToPlay() {
  _pause.OnClickResume();
  _tutorial.Begin();
  SendCommand(ButtonEvent::INGAME_HOW_TO_PLAY);
}

void Ingame::UpdateTutorial(int steeringBits, float delta) {
  // The delta is held back together with the steering, so the teaching's own time stands still
  // during a pause too.
  if (!IsPaused()) _tutorial.Update(steeringBits, delta);
}

// Without a popup the answer is false, so play never waits for a box that cannot show.
bool Ingame::Teaches() const {
  const engine::GameObject* popup = TutorialPopup.Get();
  return popup && popup->ActiveSelf();
}

// The strings are the names by which the template reaches these members, so renaming a member must
// leave its string alone or change the templates too.
void Ingame::DescribeFields(engine::FieldList& fields) {
  AbstractUI::DescribeFields(fields);
  // Read-only entries are functions, so they give the value at the time of asking, not the one at
  // registration.
  fields.AddReadOnly("TouchDelegate", [this] { return TouchDelegate.Count(); });
  fields.AddReadOnly("IsPlayDialogue", [this] { return IsPlayDialogue; });
  fields.AddReadOnly("CurTime", [this] { return _dialogue.CurTime(); });
  fields.Add("TextObj", TextObj);
  fields.Add("Script", Script);
  fields.Add("English", English);
  fields.Add("Speaker", Speaker);
  fields.Add("Popup", Popup);
  fields.Add("TextBgr1", TextBgr1);
  fields.Add("TextBgr2", TextBgr2);
  fields.Add("Face", Face);
  fields.Add("Portrait", Portrait);
  fields.Add("SpeakerNames", SpeakerNames);
  fields.Add("AirGaugeText", AirGaugeText);
  fields.Add("AirGaugeBar", AirGaugeBar);
  fields.Add("Vignette", Vignette);
  fields.Add("AlarmSound", AlarmSound);
  fields.Add("RefillText", RefillText);
  fields.Add("AirHint", AirHint);
  fields.Add("MuteRoom", MuteRoom);
  fields.Add("Settings", Settings);
  fields.Add("Quit", Quit);
  fields.Add("RescuedText", RescuedText);
  fields.Add("ElapsedText", ElapsedText);
  fields.Add("VincentHome", VincentHome);
  fields.Add("AnnHome", AnnHome);
  fields.Add("AlexHome", AlexHome);
  fields.Add("TowText", TowText);
  fields.Add("AboardText", AboardText);
  fields.Add("RedArrow", RedArrow);
  fields.Add("RedArrowText", RedArrowText);
  fields.Add("BlueArrow", BlueArrow);
  fields.Add("BlueArrowText", BlueArrowText);
  fields.Add("GreenArrow", GreenArrow);
  fields.Add("GreenArrowText", GreenArrowText);
  fields.Add("WhiteArrow", WhiteArrow);
  fields.Add("WhiteArrowText", WhiteArrowText);
  fields.Add("MainPlayerTr", MainPlayerTr);
  fields.Add("CommandTr", CommandTr);
  // The pointer is public and can be replaced from outside, so a null list is reported as 0
  // entries.
  fields.AddReadOnly("Refugees", [this] { return Refugees ? Refugees->size() : 0; });
  fields.Add("TutorialPopup", TutorialPopup);
  fields.Add("TutorialText", TutorialText);
  fields.Add("LabelKeepOut", LabelKeepOut);
}

void Ingame::DescribeHandlers(engine::HandlerList& handlers) {
  // This name comes from a constant of the pause part, so both use the same string; the others are
  // spelled out here and must match the templates.
  handlers.Add(IngamePause::OPTION_HANDLER, [this] { OnClickOption(); });
  handlers.Add("OnClickResume", [this] { OnClickResume(); });
  handlers.Add("OnClickQuit", [this] { OnClickQuit(); });
  handlers.Add("OnClickTutorialExit", [this] { OnClickTutorialExit(); });
  handlers.Add("OnClickHowToPlay", [this] { OnClickHowToPlay(); });
}

}  // namespace Voidrift::UI
