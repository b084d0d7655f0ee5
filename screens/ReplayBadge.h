#pragma once
// Shows its badge while a record of a run is being played back, on every screen, so nobody takes
// a replay for their own game.
//   {"type": "Voidrift.UI.ReplayBadge", "Badge": {"ref": "ReplayBadge/Badge"}}

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voidrift::UI {

class ReplayBadge : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Badge;

  void DescribeFields(engine::FieldList& fields) override;
  void OnFrame(float delta) override;
};

}  // namespace Voidrift::UI
