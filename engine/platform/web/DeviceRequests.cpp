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

}  // namespace engine
