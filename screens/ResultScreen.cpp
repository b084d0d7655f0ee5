/*
 * Fills the result figures from the run the game client holds and answers the screen's buttons.
 * OnEnter takes the run out of the client and gives it to ShowSummary, which writes the labels and
 * also builds the sentence that OnClickShare sends later. The other buttons ask the client for a
 * scene change, retry after raising a flag on it. Sharing needs both the input pump and the
 * device, and tells the player how it went through ShareLabel.
 */
#include "screens/ResultScreen.h"

#include <string>

#include "engine/input/ReplayLink.h"
#include "engine/platform/DeviceRequests.h"
#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "framework/GameClient.h"

namespace Voidrift::UI {

namespace {

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* widget = text.Get()) widget->SetText(std::move(value));
}

}  // namespace

engine::Routine ResultScreen::OnEnter() {
  GameClient::GameClient* client = GameClient::GameClient::Instance();
  const bool hasRun = client && client->LastRun;
  // Set both ways, so the figures are also hidden when there is no client or no run left to show.
  if (engine::GameObject* stats = Stats.Get()) stats->SetActive(hasRun);
  if (hasRun) {
    // Taken, not read: a second screen must not count the same game again.
    const GameClient::RunSummary run = *client->LastRun;
    // The copy above must come first: the reset empties the optional that the summary is read
    // from.
    client->LastRun.reset();
    ShowSummary(run);
  }
  // The base screen's entry is awaited last, so the labels hold their figures before it starts.
  co_await StartRoutine(AbstractUI::OnEnter());
}

void ResultScreen::ShowSummary(const GameClient::RunSummary& run) {
  SetText(TimeText, "시간 Time  " + GameClient::FormatPlayTime(run.Seconds) +
                        (run.Assisted ? "  (도움 · assisted)" : ""));
  SetText(AirText, "산소 Air  " + std::to_string(run.AirLeft));
  SetText(CrewText, "대원 Crew  " + std::to_string(run.Rescued) + "/" + std::to_string(run.Crew));
  // Kept until SHARE is pressed, since the client's run is gone by then. It ends in a colon
  // because the replay link is handed over along with it.
  _shareText = "Voidrift: " + std::to_string(run.Rescued) + "/" + std::to_string(run.Crew) +
               " crew home in " + GameClient::FormatPlayTime(run.Seconds) + ", air " +
               std::to_string(run.AirLeft) + ". Watch the run:";
}

engine::Routine ResultScreen::OnExit() {
  // The lone co_return makes this a coroutine that finishes without waiting; the base screen's
  // exit is not run.
  co_return;
}

void ResultScreen::OnClickButton() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

void ResultScreen::OnClickRetry() {
  // Raised before the scene is requested, so the flag is already set when the change begins.
  if (GameClient::GameClient* client = GameClient::GameClient::Instance()) client->Retrying = true;
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Ingame);
}

void ResultScreen::OnClickCredits() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Credit);
}

void ResultScreen::OnClickShare() {
  engine::Runtime& runtime = GetRuntime();
  const engine::InputPump* pump = runtime.Find<engine::InputPump>();
  engine::DeviceRequests* device = runtime.Find<engine::DeviceRequests>();
  // A replay's own press of SHARE is part of the run it shows, not a wish of who watches it.
  if (!pump || !device || pump->Replays(runtime.Time().Frame)) return;
  const std::string link = pump->ReplayLinkValue(runtime.Time().Frame);
  // Checked before the device is asked. A link of exactly the limit still passes; a longer one is
  // logged with its size, and the label tells the player.
  if (link.size() > engine::kMaxReplayLinkBytes) {
    runtime.GetLog().Write("share: the run is too long for a link (" + std::to_string(link.size()) +
                           " bytes)");
    SetText(ShareLabel, "너무 긺 · TOO LONG");
    return;
  }
  using Shared = engine::DeviceRequests::Shared;
  const Shared shared = device->Share(_shareText, "?replay=" + link);
  // Any other outcome leaves the label as it was.
  if (shared == Shared::Clipboard) SetText(ShareLabel, "복사됨 · COPIED");
  if (shared == Shared::Page) SetText(ShareLabel, "공유함 · SHARED");
}

void ResultScreen::DescribeFields(engine::FieldList& fields) {
  // The base screen's fields go in first; without this call they would be missing from the list.
  AbstractUI::DescribeFields(fields);
  fields.Add("Stats", Stats);
  fields.Add("TimeText", TimeText);
  fields.Add("AirText", AirText);
  fields.Add("CrewText", CrewText);
  fields.Add("ShareLabel", ShareLabel);
}

void ResultScreen::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickButton", [this] { OnClickButton(); });
  handlers.Add("OnClickRetry", [this] { OnClickRetry(); });
  handlers.Add("OnClickCredits", [this] { OnClickCredits(); });
  handlers.Add("OnClickShare", [this] { OnClickShare(); });
}

}  // namespace Voidrift::UI
