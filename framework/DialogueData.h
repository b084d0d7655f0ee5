#pragma once
// One line of dialogue from the dialogue file.

#include <string>

#include <nlohmann/json.hpp>

#include "framework/DialogueEnums.h"

namespace GameClient {

struct DialogueData {
  int Index = 0;
  ::GameClient::EUnitType EUnitType = ::GameClient::EUnitType::None;
  DialogueEventType EventType = DialogueEventType::None;
  EFaceType Face = EFaceType::None;
  std::string Text;
  int Distance = 0;
  // Shown smaller under the text; empty where the file gives none.
  std::string English;

  friend bool operator==(const DialogueData&, const DialogueData&) = default;
};

nlohmann::json ToTraceJson(const DialogueData& line);

}  // namespace GameClient
