#pragma once
// The game states; a state's scene object is named after its value.

#include <string>

namespace GameClient {

enum class SceneName {
  None = 0,
  Intro = 1,
  Display = 2,
  Ingame = 3,
  AffirmationResult = 4,
  DenialResult = 5,
  Credit = 6,
};

// The value's name, or its decimal digits for a value without one.
std::string SceneNameText(SceneName name);

}  // namespace GameClient
