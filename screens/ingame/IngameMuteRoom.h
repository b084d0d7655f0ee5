#pragma once
// The mute icon as the play screen sees it: its room on the HUD is shown while the sound is
// muted, and the icon itself (on the first scene's own canvas) is what arrow labels keep clear of.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voidrift::UI {

class Ingame;

class IngameMuteRoom {
 public:
  explicit IngameMuteRoom(Ingame& screen) : _screen(screen) {}

  void Update();
  // Looked up on first use, as it lives as long as the game; null when there is none.
  const engine::GameObject* MutedIcon();

 private:
  Ingame& _screen;
  bool _mutedIconLooked = false;
  engine::Ref<engine::GameObject> _mutedIcon;
};

}  // namespace Voidrift::UI
