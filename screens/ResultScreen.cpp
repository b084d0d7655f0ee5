#include "screens/ResultScreen.h"

#include <string>

#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"
#include "framework/DailyBest.h"
#include "framework/GameClient.h"
#include "screens/RecordLines.h"

namespace Voidrift::UI {

namespace {

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* widget = text.Get()) widget->SetText(std::move(value));
}

}  // namespace

engine::Routine ResultScreen::OnEnter() {
  GameClient::GameClient* client = GameClient::GameClient::Instance();
  const bool hasRun = client && client->LastRun;
  if (engine::GameObject* stats = Stats.Get()) stats->SetActive(hasRun);
  if (hasRun) {
    // Taken, not read: a second screen must not count the same game again.
    const GameClient::RunSummary run = *client->LastRun;
    client->LastRun.reset();
    ShowSummary(run);
  }
  co_await StartRoutine(AbstractUI::OnEnter());
}

void ResultScreen::ShowSummary(const GameClient::RunSummary& run) {
  SetText(TimeText, "시간 Time  " + GameClient::FormatPlayTime(run.Seconds) +
                        (run.Assisted ? "  (도움 · assisted)" : ""));
  SetText(AirText, "산소 Air  " + std::to_string(run.AirLeft));
  SetText(CrewText, "대원 Crew  " + std::to_string(run.Rescued) + "/" + std::to_string(run.Crew));
  // Asked even without a line to show it on: a rescue is kept as today's best all the same.
  const std::string dailyLine = run.Daily ? DailyLine(run, *run.Daily) : std::string();
  if (engine::GameObject* daily = Daily.Get()) daily->SetActive(run.Daily.has_value());
  SetText(DailyText, dailyLine);
}

std::string ResultScreen::DailyLine(const GameClient::RunSummary&,
                                    const GameClient::CalendarDate& day) {
  const std::optional<float> best =
      GameClient::ReadDailyBest(GetRuntime().Find<engine::UserStorage>(), day);
  return DailyHead(day) + (best ? GameClient::FormatPlayTime(*best) : "—");
}

engine::Routine ResultScreen::OnExit() {
  co_return;
}

void ResultScreen::OnClickButton() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

void ResultScreen::OnClickRetry() {
  if (GameClient::GameClient* client = GameClient::GameClient::Instance()) client->Retrying = true;
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Ingame);
}

void ResultScreen::OnClickCredits() {
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Credit);
}

void ResultScreen::DescribeFields(engine::FieldList& fields) {
  AbstractUI::DescribeFields(fields);
  fields.Add("Stats", Stats);
  fields.Add("TimeText", TimeText);
  fields.Add("AirText", AirText);
  fields.Add("CrewText", CrewText);
  fields.Add("Daily", Daily);
  fields.Add("DailyText", DailyText);
}

void ResultScreen::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add("OnClickButton", [this] { OnClickButton(); });
  handlers.Add("OnClickRetry", [this] { OnClickRetry(); });
  handlers.Add("OnClickCredits", [this] { OnClickCredits(); });
}

}  // namespace Voidrift::UI
