/*
 * Checks reading and writing files as a whole, and writing one line by line through a stream. The
 * common rule is that the old file stays untouched until the new content is complete, and that no
 * extra file is left in the folder afterwards. Each test works in its own emptied folder, and the
 * tests compare both the bytes on disk and the number of entries.
 */
#include "engine/core/WholeFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder. Whatever an earlier run left under that name is removed first, since the entry counts
  // need an empty start.
  WholeFileTest()
      : folder(fs::temp_directory_path() / ("voidrift-wholefile-" + std::to_string(getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~WholeFileTest() override { fs::remove_all(folder); }

  std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Counts what stands directly in the folder, so a leftover temporary file shows up as one entry
  // too many.
  std::size_t Entries() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path folder;
  std::string error;
};

TEST_F(WholeFileTest, ReplacesAnOldFileAndLeavesNoTemporary) {
  std::ofstream(folder / "a.txt") << "old";
  EXPECT_EQ(WriteWholeFile(folder / "a.txt", "new", WhenPresent::Replace, error),
            WriteOutcome::Written);
  EXPECT_EQ(Read(folder / "a.txt"), "new");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WholeFileTest, KeepingTheOldFileSaysItExists) {
  std::ofstream(folder / "a.txt") << "old";
  EXPECT_EQ(WriteWholeFile(folder / "a.txt", "new", WhenPresent::KeepTheOld, error),
            WriteOutcome::Exists);
  EXPECT_EQ(Read(folder / "a.txt"), "old");
  EXPECT_EQ(WriteWholeFile(folder / "b.txt", "new", WhenPresent::KeepTheOld, error),
            WriteOutcome::Written);
  EXPECT_EQ(Read(folder / "b.txt"), "new");
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(WholeFileTest, ALinkStandingThereIsReplacedNotFollowed) {
  std::ofstream(folder / "target.txt") << "kept";
  // Writing through the link would change target.txt. The expectations below want the link itself
  // gone and the target's text kept.
  fs::create_symlink(folder / "target.txt", folder / "link.txt");
  EXPECT_EQ(WriteWholeFile(folder / "link.txt", "new", WhenPresent::Replace, error),
            WriteOutcome::Written);
  EXPECT_EQ(Read(folder / "target.txt"), "kept");
  EXPECT_FALSE(fs::is_symlink(folder / "link.txt"));
}

TEST_F(WholeFileTest, AFolderThatIsNotThereFailsSayingWhy) {
  EXPECT_EQ(WriteWholeFile(folder / "gone" / "a.txt", "new", WhenPresent::Replace, error),
            WriteOutcome::Failed);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(WholeFileTest, ReadsEveryByteOrNothing) {
  // The length 5 is needed because the literal holds a zero byte, at which a string built from the
  // pointer alone would end. The \r\n would show any translation of line ends.
  const std::string bytes = std::string("a\0b\r\n", 5) + std::string(100000, 'x');
  ASSERT_EQ(WriteWholeFile(folder / "a.bin", bytes, WhenPresent::Replace, error),
            WriteOutcome::Written);
  EXPECT_EQ(ReadWholeFile(folder / "a.bin"), bytes);
  EXPECT_EQ(ReadWholeFile(folder / "missing.bin"), std::nullopt);
  // A folder exists but has no bytes to read, so it gives no value, as a missing file does.
  EXPECT_EQ(ReadWholeFile(folder), std::nullopt);
}

TEST_F(WholeFileTest, AStreamedFileTakesThePlaceOfTheOldOneOnlyWhenFinished) {
  std::ofstream(folder / "log.txt") << "old";
  {
    // Goes out of scope without Finish, which must discard its line and leave neither a changed
    // log nor a temporary.
    StreamedFile unfinished;
    ASSERT_TRUE(unfinished.Open(folder / "log.txt", error)) << error;
    WriteLine(*unfinished.Stream(), "lost");
  }
  EXPECT_EQ(Read(folder / "log.txt"), "old");
  EXPECT_EQ(Entries(), 1u);

  StreamedFile file;
  ASSERT_TRUE(file.Open(folder / "log.txt", error)) << error;
  WriteLine(*file.Stream(), "one");
  WriteLine(*file.Stream(), "two");
  // Both lines are written but not finished, so a reader still sees the old text.
  EXPECT_EQ(Read(folder / "log.txt"), "old");
  ASSERT_TRUE(file.Finish(error)) << error;
  EXPECT_EQ(Read(folder / "log.txt"), "one\ntwo\n");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WholeFileTest, AStreamedDeviceThatTakesNothingFailsToFinish) {
  // On Linux this device accepts being opened but fails each write for lack of space, so the loss
  // has to be reported by Finish.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  StreamedFile file;
  ASSERT_TRUE(file.Open("/dev/full", error)) << error;
  WriteLine(*file.Stream(), "nowhere to go");
  EXPECT_FALSE(file.Finish(error));
  EXPECT_EQ(error, "not every line could be written");
}

}  // namespace
}  // namespace engine
