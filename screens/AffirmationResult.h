#pragma once
// The happy result's screen: the game's figures with the best time kept between runs and whether
// this game beat it, the title button that cuts the ending short, and a retry.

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
};

}  // namespace Voidrift::UI
