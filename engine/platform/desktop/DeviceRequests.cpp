#include "engine/platform/DeviceRequests.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

void DeviceRequests::Send(const std::string& name, int value) {
  _log.Write("Device: " + name + " " + std::to_string(value));
}

DeviceRequests::Shared DeviceRequests::Share(const std::string& text, const std::string& query) {
  const std::string shared = text + " " + query;
  _log.Write("Device: share " + shared);
  // Only a window has a clipboard; a headless run's link is in its log.
  const bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(shared.c_str()) == 0;
  return copied ? Shared::Clipboard : Shared::Nowhere;
}

}  // namespace engine
