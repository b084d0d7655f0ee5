/*
 * Runs the title screen: its buttons send commands to the state, the escape key backs out one step
 * at a time, and a text shows the standing records. OnFrame renews the offer of the full-screen
 * control every frame, so OnDestroy has to withdraw it when the screen goes. The popups and the
 * records text are optional references, checked before use.
 */
#include "screens/Intro.h"

#include "engine/platform/DeviceRequests.h"
#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"
#include "framework/BestTime.h"
#include "framework/DailyBest.h"
#include "framework/GameClient.h"
#include "screens/ButtonEvent.h"
#include "screens/RecordLines.h"
#include "screens/ingame/IngameTutorial.h"

namespace Voidrift::UI {

void Intro::GoFullScreen() {
  // The first tap of a game is the moment a browser lets a page go full screen.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) {
    device->EnterFullScreen();
    // Holds only until the next OnFrame, which offers the control again while this screen lives.
    device->OfferFullScreen(false);
  }
}

void Intro::OnClickStart() {
  GoFullScreen();
  SendCommand(ButtonEvent::INTRO_START);
}

void Intro::OnClickDaily() {
  GoFullScreen();
  SendCommand(ButtonEvent::INTRO_DAILY);
}

void Intro::OnClickGo2Credit() {
  SendCommand(ButtonEvent::INTRO_GO2CREDIT);
}

void Intro::ShowHowToPlay() {
  // Must come before the start: the play screen asks IngameTutorial::Remembered as it enters, and
  // skips the teaching if the answer is still yes.
  IngameTutorial::Forget(GetRuntime());
  OnClickStart();
}

void Intro::Leave() {
  GetRuntime().RequestQuit();
}

void Intro::OnFirstRun() {
  ShowRecords();
}

void Intro::ShowRecords() {
  engine::Text* records = Records.Get();
  if (!records) return;
  const engine::UserStorage* storage = GetRuntime().Find<engine::UserStorage>();
  const GameClient::GameClient* client = GameClient::GameClient::Instance();
  // The date picks which day's best is read; without a client it falls back to the current UTC
  // day.
  const GameClient::CalendarDate today = client ? client->Today() : GameClient::TodayUtc();
  records->SetText(StandingRecords(GameClient::ReadBestTime(storage),
                                   GameClient::ReadDailyBest(storage, today)));
  // Reads the text set just above, so with no records to tell the whole object is hidden.
  records->GetGameObject().SetActive(!records->Text.empty());
}

void Intro::OnFrame(float) {
  // The platform's own full-screen control shows on the title only, off the steering halves.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) device->OfferFullScreen(true);
  if (GetRuntime().GetInput().KeyWentDown("escape")) HandleEscape();
}

// The quit question is looked at first, then the settings; only with neither open does escape ask
// to quit. With no quit popup at all, escape leaves at once, even while the settings are open.
void Intro::HandleEscape() {
  QuitPopup* quit = Quit.Get();
  if (!quit) {
    Leave();
  } else if (quit->IsAsking()) {
    quit->OnClickNo();
  } else if (SettingsPopup* settings = Settings.Get(); settings && settings->IsOpen()) {
    settings->Close();
  } else {
    quit->Ask();
  }
}

void Intro::OnDestroy() {
  // Without this the last frame's offer would stand after the title is gone.
  if (auto* device = GetRuntime().Find<engine::DeviceRequests>()) device->OfferFullScreen(false);
}

void Intro::DescribeFields(engine::FieldList& fields) {
  AbstractUI::DescribeFields(fields);
  fields.Add("Settings", Settings);
  fields.Add("Quit", Quit);
  fields.Add("Records", Records);
}

void Intro::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickStart", [this] { OnClickStart(); });
  handlers.Add("OnClickDaily", [this] { OnClickDaily(); });
  handlers.Add("OnClickGo2Credit", [this] { OnClickGo2Credit(); });
}

}  // namespace Voidrift::UI
