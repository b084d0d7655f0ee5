#pragma once
// A fingerprint of the data a build plays on: every template and XML file of the data folder,
// by path and content. A record of a run only plays the same game on data of the same hash.

#include <filesystem>
#include <string>

namespace engine {

// 16 hexadecimal digits. Throws std::filesystem::filesystem_error when the folder cannot be
// read at all; a file that cannot be is left to the loaders, which say what is wrong with it.
std::string DataHash(const std::filesystem::path& dataFolder);

}  // namespace engine
