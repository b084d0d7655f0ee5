#include "framework/DialogueData.h"

namespace GameClient {

nlohmann::json ToTraceJson(const DialogueData& line) {
  return {{"Index", line.Index},
          {"EUnitType", static_cast<int>(line.EUnitType)},
          {"EventType", static_cast<int>(line.EventType)},
          {"Face", static_cast<int>(line.Face)},
          {"Text", line.Text},
          {"Distance", line.Distance}};
}

}  // namespace GameClient
