/*
 * Lets a screen override only what it needs: entering and leaving still take one frame, and Ingame
 * picks up the shared sound fields by calling DescribeFields first.
 */
#include "screens/AbstractUI.h"

namespace Voidrift::UI {

engine::Routine AbstractUI::OnEnter() {
  co_await engine::NextFrame{};
}

void AbstractUI::Tick(float delta) {
  (void)delta;
}

engine::Routine AbstractUI::OnExit() {
  co_await engine::NextFrame{};
}

void AbstractUI::PlayDialogue(std::vector<GameClient::DialogueData> data) {
  (void)data;
}

void AbstractUI::DescribeFields(engine::FieldList& fields) {
  fields.Add("Audio", Audio);
  fields.Add("Engine", Engine);
  fields.AddReadOnly("BtnDelegate", [this] { return BtnDelegate.Count(); });
}

}  // namespace Voidrift::UI
