/*
 * Builds the resource paths by joining a private root folder to a name, so other code sees
 * complete paths only. The values are run-time strings that depend on the order of their
 * declarations.
 */
#pragma once
// Resource paths of the templates and screens.

#include <string>

namespace GameClient {

class PrefabPath {
  // The roots must stay above the paths. These statics are initialised in the order they are
  // declared, so a path moved above its root would be joined from a string not yet constructed.
  inline static const std::string UI_ROOT = "UI/";
  inline static const std::string PLAYER_ROOT = "Player/";
  inline static const std::string PREFAB_ROOT = "Prefabs/";

 public:
  // The root brings its own slash, which makes this "UI/UI_Intro".
  inline static const std::string UI_INTRO = UI_ROOT + "UI_Intro";
  inline static const std::string UI_DISPLAY = UI_ROOT + "UI_Display";
  inline static const std::string UI_INGAME = UI_ROOT + "UI_Ingame";
  inline static const std::string UI_AFFIRMATIONRESULT = UI_ROOT + "UI_AffirmationResult";
  inline static const std::string UI_DENIALRESULT = UI_ROOT + "UI_DenialResult";
  inline static const std::string UI_CREDIT = UI_ROOT + "UI_Credit";

  inline static const std::string PLAYER_MAIN = PLAYER_ROOT + "MainPlayer";

  inline static const std::string PREFAB_NPCGROUP = PREFAB_ROOT + "NPCGroup";
  inline static const std::string AIR_FACTORY = PREFAB_ROOT + "Factory/AirFactory";
  inline static const std::string METEORITE_FACTORY = PREFAB_ROOT + "Factory/MeteoriteFactory";
  inline static const std::string PREFAB_COMMAND = PREFAB_ROOT + "Command";
  // The constant and the resource are named differently here: the path is
  // "Prefabs/Items/Item_Oxygen".
  inline static const std::string PREFAB_AIRPOTION = PREFAB_ROOT + "Items/Item_Oxygen";
  inline static const std::string PREFAB_METEORITE_01 = PREFAB_ROOT + "Field/Meteorite_01";
  inline static const std::string PREFAB_METEORITE_02 = PREFAB_ROOT + "Field/Meteorite_02";
  inline static const std::string PREFAB_METEORITE_03 = PREFAB_ROOT + "Field/Meteorite_03";
  inline static const std::string PREFAB_METEORITE_04 = PREFAB_ROOT + "Field/Meteorite_04";
  inline static const std::string PREFAB_WHITE_EFFECT = PREFAB_ROOT + "Items/WhiteEffect";
  inline static const std::string PREFAB_YELLOW_EFFECT = PREFAB_ROOT + "Items/YellowEffect";
  // Not to be confused with UI_DISPLAY: this one gives "Prefabs/Scene/Display", the other
  // "UI/UI_Display".
  inline static const std::string SCENE_DISPLAY = PREFAB_ROOT + "Scene/Display";
  inline static const std::string SCENE_AFFIRMATIONRESULT = PREFAB_ROOT + "Scene/AffirmationResult";
  inline static const std::string SCENE_DENIALRESULT = PREFAB_ROOT + "Scene/DenialResult";
};

}  // namespace GameClient
