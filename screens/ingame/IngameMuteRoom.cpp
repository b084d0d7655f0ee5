/*
 * Shows the HUD's room for the mute icon while an audio system exists and is muted, and finds the
 * icon itself.
 */
#include "screens/ingame/IngameMuteRoom.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "screens/Ingame.h"
#include "screens/MuteIndicator.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

void IngameMuteRoom::Update() {
  const engine::AudioSystem* audio = _screen.GetRuntime().Find<engine::AudioSystem>();
  SetShown(_screen.MuteRoom, audio && audio->IsMuted());
}

const engine::GameObject* IngameMuteRoom::MutedIcon() {
  if (!_mutedIconLooked) {
    // Set before the search, so finding none is remembered too.
    _mutedIconLooked = true;
    for (const MuteIndicator* mute :
         _screen.GetRuntime().GetScene().FindComponents<MuteIndicator>())
      if (mute->Icon) _mutedIcon = mute->Icon;
  }
  return _mutedIcon.Get();
}

}  // namespace Voidrift::UI
