#pragma once
// What the game may ask of the device beyond its window: keep the screen on, a short buzz, full
// screen. The browser build does them through the page (engine/platform/web); the desktop build
// has no use for them and writes each to the log, where tests read them.

#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

class Log;

class DeviceRequests : public Subsystem {
 public:
  explicit DeviceRequests(Log& log) : _log(log) {}

  // Keeps the screen from dimming while on (the page's wake lock); asked again only on change.
  void KeepScreenOn(bool on);
  // A short vibration of that many milliseconds, where the device has one.
  void Vibrate(int milliseconds);
  // Full screen, held sideways where the platform allows it; best asked from a tap.
  void EnterFullScreen();
  // Whether the platform's own full-screen control may show now (the title), or must not get in
  // the way (play).
  void OfferFullScreen(bool offered);
  // Offers `text` and the link `query` (?replay=...) to the player: the page shares them through
  // the browser's share sheet, else its clipboard; a desktop window puts them on the clipboard.
  enum class Shared { Nowhere, Clipboard, Page };
  Shared Share(const std::string& text, const std::string& query);

  // Runs in no phase.
  void RunPhase(FramePhase, Runtime&) override {}

 private:
  // Sends one request to the platform: the browser's page, or the desktop's log.
  void Send(const std::string& name, int value);

  Log& _log;
  int _screenOn = -1;  // unknown until first asked
  int _offered = -1;
};

}  // namespace engine
