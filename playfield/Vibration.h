#pragma once
// Short vibrations for what the player should feel as well as see: nothing while the sound is
// muted (a muted phone should keep still too) or the player has turned vibration off.

namespace engine {
class Runtime;
}

namespace GameClient {

enum class Cue { Pickup, Tow, Delivery, GameOver, LowAir };

void Vibrate(engine::Runtime& runtime, Cue cue);

}  // namespace GameClient
