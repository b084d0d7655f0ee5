/*
 * Gathers the public paths of PrefabPath into one list, copied afresh on each call. The list is
 * kept by hand: a path added to PrefabPath but not here compiles without complaint and is simply
 * absent from what callers receive.
 */
#include "framework/GameTemplates.h"

#include "framework/PrefabPath.h"

namespace GameClient {

std::vector<std::string> GameTemplates() {
  return {PrefabPath::UI_INTRO,
          PrefabPath::UI_DISPLAY,
          PrefabPath::UI_INGAME,
          PrefabPath::UI_AFFIRMATIONRESULT,
          PrefabPath::UI_DENIALRESULT,
          PrefabPath::UI_CREDIT,
          PrefabPath::PLAYER_MAIN,
          PrefabPath::PREFAB_NPCGROUP,
          PrefabPath::AIR_FACTORY,
          PrefabPath::METEORITE_FACTORY,
          PrefabPath::PREFAB_COMMAND,
          PrefabPath::PREFAB_AIRPOTION,
          PrefabPath::PREFAB_METEORITE_01,
          PrefabPath::PREFAB_METEORITE_02,
          PrefabPath::PREFAB_METEORITE_03,
          PrefabPath::PREFAB_METEORITE_04,
          PrefabPath::PREFAB_WHITE_EFFECT,
          PrefabPath::PREFAB_YELLOW_EFFECT,
          PrefabPath::SCENE_DISPLAY,
          PrefabPath::SCENE_AFFIRMATIONRESULT,
          PrefabPath::SCENE_DENIALRESULT};
}

}  // namespace GameClient
