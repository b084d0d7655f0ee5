/*
 * Translates between SDL key codes and lower-case key names. KeyNamed turns a name into a code and
 * back through KeyName, so different spellings of one key give the same text.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::optional<std::string> KeyNamed(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return KeyName(key);
}

}  // namespace engine
