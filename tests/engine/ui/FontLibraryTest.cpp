#include "engine/ui/FontLibrary.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FontLibraryTest, FindsTheInstalledHangulFont) {
  const std::string file = FindHangulFontFile();
  EXPECT_EQ(std::filesystem::path(file).filename(), "NanumGothic.ttf");
  FontLibrary fonts;
  EXPECT_TRUE(TTF_GlyphIsProvided32(&fonts.Open(file, 20), 0xAC00));
  EXPECT_TRUE(TTF_GlyphIsProvided32(&fonts.OpenDefault(20), U'녕'));
}

TEST(FontLibraryTest, OpensEachFileAndSizeOnce) {
  FontLibrary fonts;
  TTF_Font& small = fonts.OpenDefault(16);
  EXPECT_EQ(&fonts.OpenDefault(16), &small);
  TTF_Font& large = fonts.OpenDefault(32);
  EXPECT_NE(&large, &small);
  EXPECT_GT(TTF_FontHeight(&large), TTF_FontHeight(&small));
}

TEST(FontLibraryTest, OverlappingLibrariesKeepEachOthersSessionAlive) {
  const int sessionsBefore = TTF_WasInit();
  auto first = std::make_unique<FontLibrary>();
  auto second = std::make_unique<FontLibrary>();
  TTF_Font& font = second->OpenDefault(18);
  first.reset();
  int width = 0;
  EXPECT_EQ(TTF_SizeUTF8(&font, "안녕", &width, nullptr), 0);
  EXPECT_GT(width, 0);
  second.reset();
  EXPECT_EQ(TTF_WasInit(), sessionsBefore);

  FontLibrary later;
  EXPECT_EQ(TTF_SizeUTF8(&later.OpenDefault(18), "안녕", &width, nullptr), 0);
}

TEST(FontLibraryTest, ReportsBadRequests) {
  FontLibrary fonts;
  try {
    fonts.Open("/nonexistent/Missing.ttf", 12);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/Missing.ttf"), std::string::npos);
  }
  EXPECT_THROW(fonts.OpenDefault(0), std::invalid_argument);
}

}  // namespace
}  // namespace engine
