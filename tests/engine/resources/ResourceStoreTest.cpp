/*
 * Tests which paths a ResourceStore accepts and what it reads for them. Bad paths are refused from
 * their text alone by CheckPath, and the store's own calls must agree with it. Symbolic links
 * cannot be judged from the text, so the last test builds a folder tree with links in the
 * temporary directory and checks where they lead.
 */
#include "engine/resources/ResourceStore.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string kRoot = std::string(VOIDRIFT_TEST_DIR) + "/resources/fixtures/paths";

struct BadPath {
  const char* Name;
  std::string Path;
  const char* Says;
};

class BadPathTest : public ::testing::TestWithParam<BadPath> {};

TEST_P(BadPathTest, IsRefusedWithAMessageNamingIt) {
  const BadPath& c = GetParam();
  const auto problem = ResourceStore::CheckPath(c.Path);
  // An empty result means the path is acceptable, so the test stops before reading a message that
  // is not there.
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(c.Says), std::string::npos) << *problem;
  ResourceStore store(kRoot);
  // For a path refused by its text the queries answer false; they throw when a link leads outside,
  // as the last test shows.
  EXPECT_FALSE(store.HasText(c.Path));
  EXPECT_FALSE(store.HasTemplate(c.Path));
  try {
    store.LoadText(c.Path);
    ADD_FAILURE() << "loaded";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
  }
}

// The Nul case passes its length of 14, because a string built from the literal alone would end
// after "Xml/Con".
INSTANTIATE_TEST_SUITE_P(
    Paths, BadPathTest,
    ::testing::Values(BadPath{"Absolute", "/etc/passwd", "absolute"},
                      BadPath{"UpAndOut", "Xml/../../secret", "leaves the data folder"},
                      BadPath{"JustUp", "..", "leaves the data folder"},
                      BadPath{"Backslash", "Xml\\Constants", "backslash"},
                      BadPath{"Nul", std::string("Xml/Con\0stants", 14), "NUL"},
                      BadPath{"Empty", "", "empty"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ResourceStoreTest, ARelativePathReadsItsTextAndAMissingOneSaysWhich) {
  ResourceStore store(kRoot);
  EXPECT_FALSE(ResourceStore::CheckPath("Xml/Constants").has_value());
  // Two dots count as a step up only when they are the whole name between slashes, not at the
  // start of a longer one.
  EXPECT_FALSE(ResourceStore::CheckPath("Xml/..hidden").has_value());
  EXPECT_EQ(store.LoadText("Xml/Constants"), "<constants/>\n");
  try {
    store.LoadText("Xml/Missing");
    ADD_FAILURE() << "loaded";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("Xml/Missing"), std::string::npos) << e.what();
  }
}

// Links inside the data folder are followed where they stay inside; one that leads out, directly
// or through a linked folder, is refused, whatever the path's text says.
TEST(ResourceStoreTest, ALinkLeadingOutOfTheDataFolderIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("voidrift-links-" + std::to_string(getpid()));
  // Clears leftovers from an earlier run that had the same id; create_symlink fails if its link
  // already exists.
  fs::remove_all(base);
  const fs::path root = base / "data";
  fs::create_directories(root / "Xml");
  fs::create_directories(root / "Other");
  fs::create_directories(base / "outside" / "Crew");
  // Texts end in .xml and templates in .json on disk, while the store is asked for them without
  // the ending.
  std::ofstream(root / "Other" / "Real.xml") << "inside";
  std::ofstream(root / "Other" / "Part.json") << R"({"name": "Part"})";
  std::ofstream(base / "outside" / "Secret.xml") << "secret";
  std::ofstream(base / "outside" / "Crew" / "Ann.json") << R"({"name": "Ann"})";
  // A relative target is resolved from the link's own folder, so from Xml this leads to Other
  // inside the data folder.
  fs::create_symlink("../Other/Real.xml", root / "Xml" / "Near.xml");
  fs::create_symlink("../Other/Part.json", root / "Xml" / "Part.json");
  fs::create_symlink(base / "outside" / "Secret.xml", root / "Xml" / "Far.xml");
  // Here the folder is the link and the file in it is ordinary, so looking at the last part of
  // Crew/Ann alone would not reveal that it lies outside.
  fs::create_symlink(base / "outside" / "Crew", root / "Crew");

  ResourceStore store(root);
  EXPECT_EQ(store.LoadText("Xml/Near"), "inside");
  EXPECT_EQ(store.LoadTemplate("Xml/Part")->Root.Name, "Part");
  for (const std::string text : {"Xml/Far"}) {
    // Throws instead of answering false, so a link leading out is not mistaken for a missing file.
    EXPECT_THROW(store.HasText(text), ResourceError);
    try {
      store.LoadText(text);
      ADD_FAILURE() << "read " << text;
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("leads out of the data folder"), std::string::npos)
          << e.what();
    }
  }
  // The template calls report the same refusal as a TemplateError, where the text calls above use
  // ResourceError.
  EXPECT_THROW(store.HasTemplate("Crew/Ann"), TemplateError);
  EXPECT_THROW(store.LoadTemplate("Crew/Ann"), TemplateError);
  fs::remove_all(base);
}

}  // namespace
}  // namespace engine
