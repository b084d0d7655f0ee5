/*
 * Maps each state to its text. GameClient names state objects with it and StateNamed compares
 * against it, so changing a text changes both.
 */
#include "framework/SceneName.h"

namespace GameClient {

std::string SceneNameText(SceneName name) {
  switch (name) {
    case SceneName::None:
      return "None";
    case SceneName::Intro:
      return "Intro";
    case SceneName::Display:
      return "Display";
    case SceneName::Ingame:
      return "Ingame";
    case SceneName::AffirmationResult:
      return "AffirmationResult";
    case SceneName::DenialResult:
      return "DenialResult";
    case SceneName::Credit:
      return "Credit";
  }
  // Reached only by a value outside the enumerators, such as a cast 9, which gives "9".
  return std::to_string(static_cast<int>(name));
}

}  // namespace GameClient
