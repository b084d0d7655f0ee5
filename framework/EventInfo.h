#pragma once
// The names of the events on the bus.

#include <string_view>

namespace GameClient {

struct EventInfo {
  // List of DialogueData: one group of lines.
  static constexpr std::string_view DIALOGUE_PLAY = "dialogue_play";
  static constexpr std::string_view DIALOGUE_DONE = "dialogue_done";
  static constexpr std::string_view DISPLAY_DONE = "display_done";
  // Oxygen: the canister touched.
  static constexpr std::string_view COLLIDE_AIRPOTION = "collide_airpotion";
  // int: number of canisters to add.
  static constexpr std::string_view GENERATE_AIRPOTION = "generate_airpotion";
  // int: the current air value.
  static constexpr std::string_view AIRVALUE_CHANGE = "airvalue_change";
  // int: number of meteorites to add.
  static constexpr std::string_view GENERATE_METEORITE = "generate_meteorite";
  static constexpr std::string_view PLAYER_ARRIVE = "player_arrive";
  static constexpr std::string_view PLAYER_DOPORTER = "player_doporter";
  static constexpr std::string_view PLAYER_GAMEOVER = "player_gameover";
  // EUnitType: the crew member reached.
  static constexpr std::string_view INDICATOR_EVENT = "indicatorEvent";
};

}  // namespace GameClient
