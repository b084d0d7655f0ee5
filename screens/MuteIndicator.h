#pragma once
// Shows its icon while the sound is muted (the M key), on every screen, so silence never looks
// like a fault.
//   {"type": "Voidrift.UI.MuteIndicator", "Icon": {"ref": "MutedIcon/Icon"}}

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voidrift::UI {

class MuteIndicator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Icon;

  void DescribeFields(engine::FieldList& fields) override;
  void OnFrame(float delta) override;
};

}  // namespace Voidrift::UI
