#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/DeviceRequests.h"

namespace engine {

void DeviceRequests::Send(const std::string& name, int value) {
  _log.Write("Device: " + name + " " + std::to_string(value));
  // The page answers what it can (web/page.js); a page without the hook ignores it.
  EM_ASM(
      {
        if (Module.onDeviceRequest) Module.onDeviceRequest(UTF8ToString($0), $1);
      },
      name.c_str(), value);
}

DeviceRequests::Shared DeviceRequests::Share(const std::string& text, const std::string& query) {
  _log.Write("Device: share " + text + " " + query);
  // The page makes the whole address from its own and says how it went (web/page.js).
  const int taken = EM_ASM_INT(
      {
        if (!Module.onShare) return 0;
        Module.onShare(UTF8ToString($0), UTF8ToString($1));
        return 1;
      },
      text.c_str(), query.c_str());
  return taken ? Shared::Page : Shared::Nowhere;
}

}  // namespace engine
