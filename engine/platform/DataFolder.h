#pragma once
// Where the data folder is when --data does not say.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Next to the binary ("data"), then the installed place ("../share/<app>/data").
std::optional<std::filesystem::path> FindDataFolder(const std::string& app);

}  // namespace engine
