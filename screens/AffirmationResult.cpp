#include "screens/AffirmationResult.h"

#include <string>

#include "engine/input/ReplayLink.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"
#include "framework/BestTime.h"

namespace Voidrift::UI {

namespace {

std::string BestLine(const GameClient::BestTimeOutcome& outcome, float seconds) {
  const std::string head = "최고 기록 Best  ";
  // Tested first because a new best may or may not have an older time: 95 seconds after a best of
  // 100 shows both, while the first record has no Previous to read.
  if (outcome.NewBest && outcome.Previous)
    return head + GameClient::FormatPlayTime(seconds) + "  (이전 was " +
           GameClient::FormatPlayTime(*outcome.Previous) + ")";
  if (outcome.NewBest) return head + GameClient::FormatPlayTime(seconds) + "  (첫 기록 first)";
  if (outcome.Previous)
    return head + GameClient::FormatPlayTime(*outcome.Previous) +
           "  (이번엔 못 깼어요 · not beaten)";
  return head + "—";
}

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
      text->SetText("최고 기록 Best  " + (best ? GameClient::FormatPlayTime(*best) : "—") +
                    "  (도움 받은 판은 기록 안 됨 · assisted, not kept)");
    if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(false);
    return;
  }
  const engine::InputPump* pump = runtime.Find<engine::InputPump>();
  if (pump && pump->Replays(runtime.Time().Frame)) {
    // Someone's run played again is theirs: it is shown, never kept as this player's.
    if (engine::Text* text = BestText.Get())
      text->SetText("다시 보기 · replay  (기록 안 됨 · not kept)");
    if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(false);
    return;
  }
  const GameClient::BestTimeOutcome outcome =
      GameClient::SubmitBestTime(storage, runtime.GetLog(), run.Seconds, KeptRun(runtime));
  if (engine::Text* best = BestText.Get()) best->SetText(BestLine(outcome, run.Seconds));
  if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(outcome.NewBest);
}

void AffirmationResult::DescribeFields(engine::FieldList& fields) {
  ResultScreen::DescribeFields(fields);
  fields.Add("BestText", BestText);
  fields.Add("NewBestBadge", NewBestBadge);
}

}  // namespace Voidrift::UI
