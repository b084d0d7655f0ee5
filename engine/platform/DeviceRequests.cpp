#include "engine/platform/DeviceRequests.h"

#include <algorithm>

namespace engine {

void DeviceRequests::KeepScreenOn(bool on) {
  if (_screenOn == static_cast<int>(on)) return;
  _screenOn = on;
  Send("keep-screen-on", on);
}

void DeviceRequests::Vibrate(int milliseconds) {
  // A buzz is a cue, never a hum: bounded whatever the caller asks.
  constexpr int kLongest = 400;
  if (milliseconds <= 0) return;
  Send("vibrate", std::min(milliseconds, kLongest));
}

void DeviceRequests::EnterFullScreen() {
  Send("enter-full-screen", 1);
}

void DeviceRequests::OfferFullScreen(bool offered) {
  if (_offered == static_cast<int>(offered)) return;
  _offered = offered;
  Send("offer-full-screen", offered);
}

}  // namespace engine
