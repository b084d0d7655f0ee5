#pragma once
// The happy result's screen: the game's figures with the best time kept between runs (and, after
// a daily run, today's best) and whether this game beat it, the title button that cuts the ending
// short, and a retry.

#include "screens/ResultScreen.h"

namespace Voidrift::UI {

class AffirmationResult : public ResultScreen {
 public:
  void DescribeFields(engine::FieldList& fields) override;

  engine::Ref<engine::Text> BestText;
  // Shown only when this game set the record.
  engine::Ref<engine::GameObject> NewBestBadge;

 protected:
  void ShowSummary(const GameClient::RunSummary& run) override;
  // A rescue is submitted as today's best too.
  std::string DailyLine(const GameClient::RunSummary& run,
                        const GameClient::CalendarDate& day) override;
};

}  // namespace Voidrift::UI
