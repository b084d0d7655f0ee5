#include "playfield/Vibration.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/DeviceRequests.h"
#include "engine/runtime/Runtime.h"
#include "playfield/PlayerSettings.h"

namespace GameClient {
namespace {

// Milliseconds: a tick for a pulse, a tap for a pickup, longer as the moment matters more.
int Milliseconds(Cue cue) {
  switch (cue) {
    case Cue::LowAir:
      return 15;
    case Cue::Pickup:
      return 25;
    case Cue::Tow:
      return 60;
    case Cue::Delivery:
      return 90;
    case Cue::GameOver:
      return 300;
  }
  return 0;
}

}  // namespace

void Vibrate(engine::Runtime& runtime, Cue cue) {
  engine::DeviceRequests* device = runtime.Find<engine::DeviceRequests>();
  if (!device) return;
  if (const auto* audio = runtime.Find<engine::AudioSystem>(); audio && audio->IsMuted()) return;
  if (const auto* settings = runtime.Find<PlayerSettings>(); settings && !settings->Vibration())
    return;
  device->Vibrate(Milliseconds(cue));
}

}  // namespace GameClient
