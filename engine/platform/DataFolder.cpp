/*
 * Finds the data folder relative to the running program, taking the first candidate that is a
 * directory.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <memory>

namespace engine {

std::optional<std::filesystem::path> FindDataFolder(const std::string& app) {
  // SDL hands over ownership of this string, and null when it cannot tell the path.
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  if (base) {
    const std::filesystem::path dir(base.get());
    for (const auto& candidate : {dir / "data", dir / ".." / "share" / app / "data"}) {
      std::error_code error;
      if (std::filesystem::is_directory(candidate, error)) {
        std::filesystem::path found = std::filesystem::weakly_canonical(candidate, error);
        if (!error) return found;
      }
    }
  }
  return std::nullopt;
}

}  // namespace engine
