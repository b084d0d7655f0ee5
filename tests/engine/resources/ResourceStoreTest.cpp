#include "engine/resources/ResourceStore.h"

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
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(c.Says), std::string::npos) << *problem;
  ResourceStore store(kRoot);
  EXPECT_FALSE(store.HasText(c.Path));
  EXPECT_FALSE(store.HasTemplate(c.Path));
  try {
    store.LoadText(c.Path);
    ADD_FAILURE() << "loaded";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
  }
}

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
  EXPECT_FALSE(ResourceStore::CheckPath("Xml/..hidden").has_value());
  EXPECT_EQ(store.LoadText("Xml/Constants"), "<constants/>\n");
  try {
    store.LoadText("Xml/Missing");
    ADD_FAILURE() << "loaded";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("Xml/Missing"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine
