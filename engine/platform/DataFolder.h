#pragma once
// Where the data folder is when --data does not say.

#include <filesystem>
#include <optional>

namespace engine {

// Next to the binary ("data"), then the installed place ("../share/voidrift/data").
std::optional<std::filesystem::path> FindDataFolder();

}  // namespace engine
