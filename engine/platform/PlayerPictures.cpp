/*
 * Chooses where a player's screenshots go and writes each one under a free, time-stamped name.
 * SavePicture tries name after name and lets the write itself report whether one is taken.
 */
#include "engine/platform/PlayerPictures.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/WholeFile.h"

namespace engine {

namespace {

constexpr int kMaxCopies = 1000;

}  // namespace

std::filesystem::path PicturesFolder(const std::string& app) {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  // An unset, empty or relative value falls through to HOME, since an empty path is not absolute
  // either.
  if (pictures && std::filesystem::path(pictures).is_absolute())
    return std::filesystem::path(pictures) / app;
  const char* home = std::getenv("HOME");
  if (home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / "Pictures" / app;
  return ".";
}

std::optional<std::filesystem::path> SavePicture(const std::string& png,
                                                 const std::filesystem::path& folder,
                                                 const std::string& app, std::time_t now,
                                                 std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // A folder that already exists is no error here; only a failure to make it ends the save.
  if (made) {
    error = folder.string() + ": " + made.message();
    return std::nullopt;
  }
  char stamp[32] = "";
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The first try has no number, so a second picture in the same second becomes APP-STAMP-2.png.
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    // Appended: GCC 12 at -O2 warns falsely (-Wrestrict) on a literal + a temporary string.
    const std::filesystem::path file =
        folder /
        (app + "-" + stamp +
         (copy > 1 ? std::string("-").append(std::to_string(copy)) : std::string()) + ".png");
    switch (WriteWholeFile(file, png, WhenPresent::KeepTheOld, error)) {
      case WriteOutcome::Written:
        return file;
      case WriteOutcome::Exists:
        // Only a taken name moves on to the next number; any other failure returns at once.
        continue;
      case WriteOutcome::Failed:
        error = file.string() + ": " + error;
        return std::nullopt;
    }
  }
  error = "a thousand pictures this second already";
  return std::nullopt;
}

}  // namespace engine
