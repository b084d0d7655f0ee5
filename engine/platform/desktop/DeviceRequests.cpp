#include "engine/platform/DeviceRequests.h"
#include "engine/core/Log.h"

namespace engine {

void DeviceRequests::Send(const std::string& name, int value) {
  _log.Write("Device: " + name + " " + std::to_string(value));
}

}  // namespace engine
