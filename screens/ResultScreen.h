#pragma once
// What both result screens share: the game's figures (time, air left, crew rescued), a button
// back to the title that cuts the ending short, one that goes straight into a new game, one to
// the credits and one that shares the run as a replay link. The results wait for one of them:
// the ending does not move on by itself.

#include "engine/core/Ref.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Text.h"
#include "framework/RunSummary.h"
#include "screens/AbstractUI.h"

namespace Voidrift::UI {

class ResultScreen : public AbstractUI, public engine::ClickHandlers {
 public:
  // Shows the figures the play state left, once; without them the figures stay hidden.
  engine::Routine OnEnter() override;
  // Ends at once: its state clears the scene right after, and a frame drawn in between would show
  // the ending under play's view.
  engine::Routine OnExit() override;

  void OnClickButton();
  void OnClickRetry();
  void OnClickCredits();
  void OnClickShare();

  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;

  engine::Ref<engine::GameObject> Stats;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Text> AirText;
  engine::Ref<engine::Text> CrewText;
  engine::Ref<engine::Text> ShareLabel;

 protected:
  ResultScreen() = default;
  virtual void ShowSummary(const GameClient::RunSummary& run);

 private:
  std::string _shareText;  // what the shared link says of the game
};

}  // namespace Voidrift::UI
