/*
 * Turns a dialogue line into a JSON object for the event trace, with enumerations written as
 * integers.
 */
#include "framework/DialogueData.h"

namespace GameClient {

nlohmann::json ToTraceJson(const DialogueData& line) {
  nlohmann::json json = {{"Index", line.Index},
                         {"EUnitType", static_cast<int>(line.EUnitType)},
                         {"EventType", static_cast<int>(line.EventType)},
                         {"Face", static_cast<int>(line.Face)},
                         {"Text", line.Text},
                         {"Distance", line.Distance}};
  // The key is left out rather than written empty.
  if (!line.English.empty()) json["English"] = line.English;
  return json;
}

}  // namespace GameClient
