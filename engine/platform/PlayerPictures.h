#pragma once
// Where the pictures the player takes (F12) go, and how they are named: a folder of their own
// among the user's pictures, never the folder the game happened to be started from.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// $XDG_PICTURES_DIR/APP when that is an absolute path, else ~/Pictures/APP; the working folder
// when neither variable helps.
std::filesystem::path PicturesFolder(const std::string& app);

// Saves `png` in `folder` (made when missing) as APP-YYYYMMDD-HHMMSS.png by the local time `now`,
// with -2, -3… when that name is taken: a picture never replaces another. The file written, or
// nothing with `error` said.
std::optional<std::filesystem::path> SavePicture(const std::string& png,
                                                 const std::filesystem::path& folder,
                                                 const std::string& app, std::time_t now,
                                                 std::string& error);

}  // namespace engine
