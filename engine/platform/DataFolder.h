#pragma once
// Where the data folder is when --data does not say.

#include <filesystem>
#include <optional>

namespace engine {

// Next to the binary ("data"), then the installed place ("../share/voidrift/data"), then the
// source tree the binary was built from (`sourceData`, when given).
std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& sourceData = {});

}  // namespace engine
