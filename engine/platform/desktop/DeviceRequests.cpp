#include "engine/platform/DeviceRequests.h"

#include <SDL.h>

#include <iostream>

#include "engine/core/Log.h"

namespace engine {

void DeviceRequests::Send(const std::string& name, int value) {
  _log.Write("Device: " + name + " " + std::to_string(value));
}

void DeviceRequests::Share(const std::string& text) {
  std::cout << text << std::endl;
  // A window's clipboard; a headless run has neither.
  const bool copied = SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
  _log.Write(std::string("Device: share (") + (copied ? "printed and copied" : "printed") + ")");
}

}  // namespace engine
