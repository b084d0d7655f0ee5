/*
 * Checks where a player's pictures are saved and under what names. PicturesFolder chooses the
 * folder from XDG_PICTURES_DIR and HOME. SavePicture makes the folder, names the file by the time
 * and numbers it when that name is taken; on failure it gives no path and puts the reason in its
 * error text. The saving tests write real files under the temporary folder, with the process id in
 * the path so that two runs do not meet.
 */
#include "engine/platform/PlayerPictures.h"

#include <gtest/gtest.h>

#include "tests/engine/ScopedEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace engine {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty text, which then fails
// the comparison.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlayerPictures, GoInAFolderOfTheirOwnAmongTheUsersPictures) {
  // The last row has neither variable to go by and falls back to the current folder, without the
  // game's own folder name.
  const struct {
    const char* Pictures;
    const char* Home;
    const char* Folder;
  } cases[] = {
      {"/data/pics", "/home/p", "/data/pics/voidrift"},
      // A relative XDG_PICTURES_DIR says nothing: the standard place under the home folder.
      {"pics", "/home/p", "/home/p/Pictures/voidrift"},
      {"", "/home/p", "/home/p/Pictures/voidrift"},
      {"", "", "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Pictures) + " " + c.Home);
    VoidriftTest::ScopedEnvironment pictures("XDG_PICTURES_DIR", c.Pictures);
    VoidriftTest::ScopedEnvironment home("HOME", c.Home);
    EXPECT_EQ(PicturesFolder("voidrift"), std::filesystem::path(c.Folder));
  }
}

// Made when missing; three in one second get three names, and none replaces another.
TEST(PlayerPictures, AreSavedUnderTheTimeAndNeverReplaceOneAnother) {
  // Both levels below the process's own folder are missing, so SavePicture has to make more than
  // one. Going up two parents gives that folder for the clearing before and after.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("voidrift-pictures-" + std::to_string(getpid())) /
                                       "Pictures" / "voidrift";
  std::filesystem::remove_all(folder.parent_path().parent_path());
  std::tm moment{};
  // tm_year counts from 1900 and tm_mon from 0, so month 4 is May and reads 05 in the file name.
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 4;
  moment.tm_mday = 7;
  moment.tm_hour = 9;
  moment.tm_min = 5;
  moment.tm_sec = 3;
  // Lets mktime find out whether summer time holds. The moment is local time, so the expected
  // names are the same in every time zone.
  moment.tm_isdst = -1;
  const std::time_t now = std::mktime(&moment);
  std::string error;
  std::vector<std::string> names;
  for (const char* png : {"first", "second", "third"}) {
    const std::optional<std::filesystem::path> file =
        SavePicture(png, folder, "voidrift", now, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->parent_path(), folder);
    EXPECT_EQ(Read(*file), png);
    names.push_back(file->filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"voidrift-20260507-090503.png",
                                             "voidrift-20260507-090503-2.png",
                                             "voidrift-20260507-090503-3.png"}));
  // Read again after all three saves, since the check inside the loop ran before the later ones
  // could replace it.
  EXPECT_EQ(Read(folder / names[0]), "first");
  std::filesystem::remove_all(folder.parent_path().parent_path());
}

TEST(PlayerPictures, AFolderThatCannotBeMadeIsSaid) {
  // A regular file stands where the parent folder would be, so no folder can be made below it.
  const std::filesystem::path blocker = std::filesystem::temp_directory_path() /
                                        ("voidrift-pictures-blocker-" + std::to_string(getpid()));
  std::ofstream(blocker) << "a file where the folder would be";
  std::string error;
  EXPECT_FALSE(SavePicture("png", blocker / "voidrift", "voidrift", 0, error));
  EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace engine
