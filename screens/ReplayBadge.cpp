/*
 * Each frame asks the input pump whether the current frame is replayed and switches the badge only
 * when its active flag differs from the answer.
 */
#include "screens/ReplayBadge.h"

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"

namespace Voidrift::UI {

void ReplayBadge::DescribeFields(engine::FieldList& fields) {
  fields.Add("Badge", Badge);
}

void ReplayBadge::OnFrame(float delta) {
  (void)delta;
  engine::GameObject* badge = Badge.Get();
  if (!badge) return;
  const engine::Runtime& runtime = GetRuntime();
  const engine::InputPump* pump = runtime.Find<engine::InputPump>();
  // Without a pump nothing counts as a replay, so the badge is hidden.
  const bool replaying = pump && pump->Replays(runtime.Time().Frame);
  if (badge->ActiveSelf() != replaying) badge->SetActive(replaying);
}

}  // namespace Voidrift::UI
