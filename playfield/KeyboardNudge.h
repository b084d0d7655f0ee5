#pragma once
// The desktop's arrow keys move the astronaut's object one unit a frame, whether or not play
// runs (placing it by hand while trying things out); held still while the world is held.
//   {"type": "Player.KeyboardNudge"}, beside Player.MainPlayer on its template

#include "engine/core/Component.h"

namespace Player {

class KeyboardNudge : public engine::Component {
 public:
  void OnFrame(float delta) override;
};

}  // namespace Player
