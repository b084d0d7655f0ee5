/*
 * Checks small named records kept as files in one folder. The tests use UserStorage and also touch
 * the folder behind its back, with links, pipes, oversized files and leftovers, to see what it
 * does with them. A write appears whole under its name or not at all, a read takes only a regular
 * file within a size bound, and an update must not lose the work of another running at the same
 * time. What goes wrong is told by the return value and, where a test looks for it, by one line in
 * the log.
 */
#include "engine/platform/UserStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads a file directly, without the checks of UserStorage, so a test can see what is really on
// the disk.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder of this test's own under the system's temporary folder.
class UserStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs and tests apart. The folder is cleared but not
    // made, so a test that needs it beforehand has to create it.
    root = fs::temp_directory_path() /
           ("voidrift-storage-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Counts entries of every kind, hidden ones too, so a forgotten temporary file shows. It does
  // not look into subfolders.
  int FilesIn(const fs::path& folder) const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
  }

  fs::path root;
  Log log;
};

TEST_F(UserStorageTest, AWrittenRecordReadsBackAndTheFolderIsMadeOnTheFirstWrite) {
  UserStorage storage(root / "voidrift", log);
  EXPECT_FALSE(storage.Read("best-time")) << "no record before the first write";
  ASSERT_TRUE(storage.Write("best-time", "81.500\n"));
  EXPECT_EQ(storage.Read("best-time"), "81.500\n");
  EXPECT_EQ(FilesIn(root / "voidrift"), 1) << "no temporary file is left behind";
  // Asking for a record that does not exist is normal and leaves no line in the log.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserStorageTest, ARecordIsReplacedByRenameNeverRewrittenInPlace) {
  UserStorage storage(root, log);
  ASSERT_TRUE(storage.Write("best-time", "90.000\n"));
  // A second name for the old file: writing in place would change what it shows too.
  fs::create_hard_link(root / "best-time", root / "old-copy");
  // A rename puts a new file under the name, while the hard link keeps the old one with its old
  // text.
  ASSERT_TRUE(storage.Write("best-time", "75.250\n"));
  EXPECT_EQ(ReadFile(root / "best-time"), "75.250\n");
  EXPECT_EQ(ReadFile(root / "old-copy"), "90.000\n");
  // The record and the second name, with no temporary file beside them.
  EXPECT_EQ(FilesIn(root), 2);
}

TEST_F(UserStorageTest, AWriteThatCannotFinishSaysSoAndLeavesNoTemporaryFile) {
  UserStorage storage(root, log);
  // A folder where the record should be: the rename over it fails.
  fs::create_directories(root / "best-time" / "in-the-way");
  // A file cannot be renamed over a folder, so the write fails at its last step, when the
  // temporary file has already been written.
  EXPECT_FALSE(storage.Write("best-time", "75.250\n"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find((root / "best-time").string()), std::string::npos)
      << log.Lines()[0];
  EXPECT_EQ(FilesIn(root), 1) << "only the folder in the way";
  EXPECT_TRUE(fs::is_directory(root / "best-time" / "in-the-way"));
}

TEST_F(UserStorageTest, OnlyASmallRegularFileIsReadAnythingElseIsNoRecordInOneLogLine) {
  // Each row puts something under the record's name that must count as no record. The functions
  // capture nothing, which lets them be kept as plain function pointers.
  const struct {
    const char* what;
    void (*make)(const fs::path& record);
  } cases[] = {
      // Opening a pipe for reading would wait for a writer forever.
      {"a pipe", [](const fs::path& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
      // An endless file: read whole, it takes all memory.
      {"a link to /dev/zero",
       [](const fs::path& record) { fs::create_symlink("/dev/zero", record); }},
      {"a link to a regular file",
       [](const fs::path& record) {
         // The target is a small regular file with a sound record in it, so the link alone is the
         // reason for the refusal.
         std::ofstream(record.parent_path() / "elsewhere") << "12.000\n";
         fs::create_symlink(record.parent_path() / "elsewhere", record);
       }},
      {"a folder", [](const fs::path& record) { fs::create_directories(record); }},
      {"one byte too large",
       [](const fs::path& record) {
         std::ofstream(record) << std::string(UserStorage::MAX_RECORD_BYTES + 1, '1');
       }},
      {"200 MB",
       [](const fs::path& record) {
         // The file has to exist before resize_file can lengthen it. Doing it this way avoids
         // writing the 200 MB out.
         std::ofstream{record};
         fs::resize_file(record, 200u << 20);
       }},
  };
  for (const auto& c : cases) {
    // Every row starts from an empty folder, since what the row before left would be in the way
    // under the same name.
    fs::remove_all(root);
    fs::create_directories(root);
    c.make(root / "best-time");
    log.Clear();
    UserStorage storage(root, log);
    EXPECT_FALSE(storage.Read("best-time")) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    // The space after the path makes sure the name ends there and is not the start of a longer
    // one, such as a temporary file's.
    EXPECT_NE(log.Lines()[0].find((root / "best-time").string() + " "), std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("no record"), std::string::npos) << log.Lines()[0];
  }
  fs::remove_all(root);
  fs::create_directories(root);
  // A record of exactly the limit is still read, so the bound is inclusive: one byte more is the
  // row refused above.
  std::ofstream(root / "best-time") << std::string(UserStorage::MAX_RECORD_BYTES, '1');
  log.Clear();
  EXPECT_EQ(UserStorage(root, log).Read("best-time")->size(), UserStorage::MAX_RECORD_BYTES);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserStorageTest, ARecordItsReaderAllowsMoreIsReadUpToThatBoundAndNoFurther) {
  // Twice the usual limit, passed to Read by the caller. A size of kBound is read in silence, and
  // kBound + 1 gives no record and one log line.
  constexpr std::size_t kBound = 2 * UserStorage::MAX_RECORD_BYTES;
  UserStorage storage(root, log);
  for (const std::size_t size : {kBound, kBound + 1}) {
    ASSERT_TRUE(storage.Write("path", std::string(size, '7')));
    // Cleared after the write, so the count below covers the one read that follows it.
    log.Clear();
    EXPECT_EQ(storage.Read("path", kBound).has_value(), size <= kBound) << size;
    EXPECT_EQ(log.Lines().size(), size <= kBound ? 0u : 1u) << size;
    // Read as the small records are, it is too large.
    EXPECT_FALSE(storage.Read("path"));
  }
}

TEST_F(UserStorageTest, TemporaryFilesLeftByAKilledGameAreClearedAndNeverBlockAWrite) {
  // The leftovers are made before the storage exists, as a game killed in the middle of a write
  // would leave them.
  fs::create_directories(root);
  // One named as this process's own temporary file used to be, one of any other shape.
  const fs::path samePid = root / (".best-time.tmp." + std::to_string(::getpid()));
  const fs::path other = root / ".best-time.tmp.Qx81aZ";
  std::ofstream(samePid) << "1.0";
  std::ofstream(other) << "2.0";
  // Belongs to another record, whose writer may still be at work, so a write of best-time has to
  // leave it alone.
  std::ofstream(root / ".settings.tmp.k2") << "another record's";
  UserStorage storage(root, log);
  ASSERT_TRUE(storage.Write("best-time", "75.250\n"));
  EXPECT_EQ(storage.Read("best-time"), "75.250\n");
  EXPECT_FALSE(fs::exists(samePid));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(fs::exists(root / ".settings.tmp.k2")) << "only this record's are touched";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserStorageTest, UpdatesFromManyGamesAtOnceNeverLoseOne) {
  // Each game adds one mark to a shared tally; one read and write slipping between another's
  // loses that game's mark.
  constexpr int GAMES = 8;
  constexpr int EACH = 6;
  std::vector<std::thread> games;
  // Sized before the threads start, so the element each one refers to stays where it is and no two
  // threads share a log.
  std::vector<Log> logs(GAMES);
  for (int g = 0; g < GAMES; ++g)
    games.emplace_back([&, g] {
      // Each thread has a storage of its own, as separate games would, so the folder is all they
      // have in common. It does not exist yet, and the first updates may have to make it at the
      // same moment.
      UserStorage storage(root, logs[g]);
      for (int i = 0; i < EACH; ++i)
        storage.Update("tally", [](const std::optional<std::string>& text) {
          // Waits between the read and the write, which gives the other threads time to slip in if
          // nothing holds them back.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return text.value_or("") + "x";
        });
    });
  for (std::thread& game : games) game.join();
  // 8 games with 6 updates each make 48 marks. A lost update would leave the text shorter.
  EXPECT_EQ(UserStorage(root, log).Read("tally"), std::string(GAMES * EACH, 'x'));
  for (const Log& each : logs) EXPECT_TRUE(each.Lines().empty());
}

TEST_F(UserStorageTest, AnUpdateThatDecidesNothingLeavesTheRecord) {
  UserStorage storage(root, log);
  ASSERT_TRUE(storage.Write("best-time", "90.000\n"));
  std::optional<std::string> seen;
  // An empty result from the callback means that nothing is to be written, and Update then returns
  // false.
  EXPECT_FALSE(storage.Update("best-time", [&](const std::optional<std::string>& text) {
    seen = text;
    return std::optional<std::string>();
  }));
  // The callback did run and was given the current text, so the record was kept by its decision.
  EXPECT_EQ(seen, "90.000\n");
  EXPECT_EQ(storage.Read("best-time"), "90.000\n");
  EXPECT_EQ(FilesIn(root), 1);
}

TEST_F(UserStorageTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // The storage sits one level below root, so that "../escape" would land in root, where the test
  // can look for it and TearDown clears it.
  UserStorage storage(root / "inner", log);
  for (const char* name : {"../escape", "/tmp/x", "", "a/b", ".."}) {
    EXPECT_FALSE(storage.Write(name, "1\n")) << name;
    EXPECT_FALSE(storage.Read(name)) << name;
  }
  EXPECT_FALSE(fs::exists(root / "escape"));
}

TEST_F(UserStorageTest, WithoutAFolderNothingIsKept) {
  // An empty path is what DefaultFolder gives when neither variable is set. Reads and writes then
  // fail without a crash.
  UserStorage storage({}, log);
  EXPECT_FALSE(storage.Write("best-time", "1\n"));
  EXPECT_FALSE(storage.Read("best-time"));
}

// The environment belongs to the whole process, so the old values are put back at the end. They
// are copied first because setenv may make the pointers from getenv invalid; after that the
// pointers only tell whether a variable was set.
TEST(UserStorageFolder, FollowsXdgDataHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "";
  const std::string home = savedHome ? savedHome : "";
  const struct {
    const char* xdg;  // nullptr: unset
    const char* home;
    fs::path folder;
  } cases[] = {
      {"/data/home", "/home/p", "/data/home/someapp"},
      {"relative/dir", "/home/p", "/home/p/.local/share/someapp"},
      {nullptr, "/home/p", "/home/p/.local/share/someapp"},
      {"", "/home/p", "/home/p/.local/share/someapp"},
      {nullptr, nullptr, fs::path()},
  };
  for (const auto& c : cases) {
    // Unset and empty are different states, and the table holds both for XDG_DATA_HOME. A relative
    // path counts for as little as an empty one.
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(UserStorage::DefaultFolder("someapp"), c.folder) << (c.xdg ? c.xdg : "(unset)");
  }
  // A variable that was unset before is unset again, not left behind as an empty text.
  savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace engine
