#pragma once
// What every screen does for its state: come up, run one frame, go down.

#include "engine/core/Routine.h"

namespace Voidrift::UI {

class IUi {
 public:
  virtual ~IUi() = default;
  virtual engine::Routine OnEnter() = 0;
  virtual void Tick(float delta) = 0;
  virtual engine::Routine OnExit() = 0;
};

}  // namespace Voidrift::UI
