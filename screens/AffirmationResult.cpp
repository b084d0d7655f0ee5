#include "screens/AffirmationResult.h"

#include <string>

#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"
#include "framework/BestTime.h"

namespace Voidrift::UI {

namespace {

std::string BestLine(const GameClient::BestTimeOutcome& outcome, float seconds) {
  const std::string head = "최고 기록 Best  ";
  if (outcome.NewBest && outcome.Previous)
    return head + GameClient::FormatPlayTime(seconds) + "  (이전 was " +
           GameClient::FormatPlayTime(*outcome.Previous) + ")";
  if (outcome.NewBest) return head + GameClient::FormatPlayTime(seconds) + "  (첫 기록 first)";
  if (outcome.Previous)
    return head + GameClient::FormatPlayTime(*outcome.Previous) +
           "  (이번엔 못 깼어요 · not beaten)";
  return head + "—";
}

}  // namespace

void AffirmationResult::ShowSummary(const GameClient::RunSummary& run) {
  ResultScreen::ShowSummary(run);
  engine::Runtime& runtime = GetRuntime();
  const GameClient::BestTimeOutcome outcome = GameClient::SubmitBestTime(
      runtime.Find<engine::UserStorage>(), runtime.GetLog(), run.Seconds);
  if (engine::Text* best = BestText.Get()) best->SetText(BestLine(outcome, run.Seconds));
  if (engine::GameObject* badge = NewBestBadge.Get()) badge->SetActive(outcome.NewBest);
}

void AffirmationResult::DescribeFields(engine::FieldList& fields) {
  ResultScreen::DescribeFields(fields);
  fields.Add("BestText", BestText);
  fields.Add("NewBestBadge", NewBestBadge);
}

}  // namespace Voidrift::UI
