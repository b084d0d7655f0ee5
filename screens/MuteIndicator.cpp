/*
 * Each frame compares the icon's active flag with the audio system's mute state and switches the
 * icon only when the two differ.
 */
#include "screens/MuteIndicator.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"

namespace Voidrift::UI {

void MuteIndicator::DescribeFields(engine::FieldList& fields) {
  fields.Add("Icon", Icon);
}

void MuteIndicator::OnFrame(float delta) {
  (void)delta;
  engine::GameObject* icon = Icon.Get();
  if (!icon) return;
  const engine::AudioSystem* audio = GetRuntime().Find<engine::AudioSystem>();
  // Without an audio system the sound counts as not muted, so the icon goes dark.
  const bool muted = audio && audio->IsMuted();
  if (icon->ActiveSelf() != muted) icon->SetActive(muted);
}

}  // namespace Voidrift::UI
