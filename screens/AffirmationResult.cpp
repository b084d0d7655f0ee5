#include "screens/AffirmationResult.h"

#include <string>

#include "engine/input/ReplayLink.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"
#include "framework/BestTime.h"
#include "framework/DailyBest.h"
#include "framework/GhostPath.h"
#include "screens/RecordLines.h"

namespace Voidrift::UI {

namespace {

constexpr const char* ASSISTED = "  (도움 받은 판은 기록 안 됨 · assisted, not kept)";

// The run so far as a replay link, to keep with a new best time; too long a run keeps its time
// only.
std::string KeptRun(engine::Runtime& runtime) {
  const engine::InputPump* pump = runtime.Find<engine::InputPump>();
  if (!pump) return {};
  std::string link = pump->ReplayLinkValue(runtime.Time().Frame);
  if (link.size() <= engine::kMaxReplayLinkBytes) return link;
  runtime.GetLog().Write("best time: the run is too long to keep beside it (" +
                         std::to_string(link.size()) + " bytes of link)");
  return {};
}

}  // namespace

void AffirmationResult::ShowSummary(const GameClient::RunSummary& run) {
  ResultScreen::ShowSummary(run);
  engine::Runtime& runtime = GetRuntime();
  engine::UserStorage* storage = runtime.Find<engine::UserStorage>();
  if (run.Assisted) {
    // A nudged game is no record: it is not submitted, and the line says why.
    const std::optional<float> best = GameClient::ReadBestTime(storage);
    if (engine::Text* text = BestText.Get())
      text->SetText(BestHead() + (best ? GameClient::FormatPlayTime(*best) : "—") + ASSISTED);
    if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(false);
    return;
  }
  if (Replaying()) {
    // Someone's run played again is theirs: it is shown, never kept as this player's.
    if (engine::Text* text = BestText.Get())
      text->SetText("다시 보기 · replay  (기록 안 됨 · not kept)");
    if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(false);
    return;
  }
  const GameClient::BestTimeOutcome outcome =
      GameClient::SubmitBestTime(storage, runtime.GetLog(), run.Seconds, KeptRun(runtime));
  if (run.Path) GameClient::SubmitGhostPath(storage, runtime.GetLog(), *run.Path);
  if (engine::Text* best = BestText.Get())
    best->SetText(RecordLine(BestHead(), outcome, run.Seconds));
  if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(outcome.NewBest);
}

std::string AffirmationResult::DailyLine(const GameClient::RunSummary& run,
                                         const GameClient::CalendarDate& day) {
  if (run.Assisted) return ResultScreen::DailyLine(run, day) + ASSISTED;
  if (Replaying()) return ResultScreen::DailyLine(run, day) + "  (다시 보기 · replay)";
  engine::Runtime& runtime = GetRuntime();
  const GameClient::BestTimeOutcome outcome = GameClient::SubmitDailyBest(
      runtime.Find<engine::UserStorage>(), runtime.GetLog(), day, run.Seconds);
  return RecordLine(DailyHead(day), outcome, run.Seconds);
}

void AffirmationResult::DescribeFields(engine::FieldList& fields) {
  ResultScreen::DescribeFields(fields);
  fields.Add("BestText", BestText);
  fields.Add("NewBestBadge", NewBestBadge);
}

}  // namespace Voidrift::UI
