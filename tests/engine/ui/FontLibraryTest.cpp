/*
 * Checks which font file is chosen, how a library shares the fonts it has opened, and how it
 * refuses files it cannot use. FindHangulFontFile yields a path, and a FontLibrary turns a path
 * and a size into a reference to a Font that it keeps. The tests that need missing or broken files
 * build them in the test's temporary folder, taking real font bytes from the installed font, so
 * that font must be present.
 */
#include "engine/ui/FontLibrary.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SystemFont.h"

namespace engine {
namespace {

TEST(FontLibraryTest, FindsTheInstalledHangulFont) {
  const std::string file = FindHangulFontFile();
  EXPECT_EQ(std::filesystem::path(file).filename(), "NanumGothic.ttf");
  FontLibrary fonts;
  EXPECT_TRUE(fonts.Open(file, 20).HasGlyph(0xAC00));
  EXPECT_TRUE(fonts.OpenDefault(20).HasGlyph(U'녕'));
  // The last private use code point, which has no standard character, stands for one the font does
  // not cover.
  EXPECT_FALSE(fonts.OpenDefault(20).HasGlyph(0x10FFFD));
}

TEST(FontLibraryTest, AFontInTheDataFolderComesFirstAndIsReportedWhenItCannotBeUsed) {
  const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) / "font-data";
  // A font left behind by an interrupted run would be found first and spoil the expectation that
  // the folder has none.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data / "fonts");
  EXPECT_EQ(FindHangulFontFile(data), "/usr/share/fonts/truetype/nanum/NanumGothic.ttf")
      << "without one of its own, the known place; fontconfig only after that";
  const std::filesystem::path own = data / "fonts" / "NanumGothic.ttf";
  // A link to nothing is a font that is missing, not one to pass over for another.
  std::filesystem::create_symlink("/nonexistent/NanumGothic.ttf", own);
  // The link itself is returned although its target does not exist, so the failure comes later, on
  // opening, and names the file in the data folder.
  EXPECT_EQ(FindHangulFontFile(data), own.string());
  FontLibrary fonts(data);
  try {
    fonts.OpenFaces();
    ADD_FAILURE() << "a missing font was opened";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot open font " + own.string() + ": No such file or directory");
  }
  // The link has to give up the name before a real font can take it.
  std::filesystem::remove(own);
  std::filesystem::copy_file(FindHangulFontFile(), own);
  // A new library is needed because one that has failed on a file keeps refusing it, as the next
  // test shows.
  FontLibrary sound(data);
  sound.OpenFaces();
  EXPECT_EQ(sound.DefaultFontFile(), own.string());
  EXPECT_EQ(sound.BoldFontFile(), own.string()) << "no bold beside it: the regular weight";
  std::filesystem::remove_all(data);
}

TEST(FontLibraryTest, AFontThatCouldNotBeOpenedIsNotReadAgain) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "font-retry";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "Later.ttf";
  std::ofstream(file) << "not a font yet";
  FontLibrary fonts;
  std::string first;
  try {
    fonts.Open(file.string(), 12);
  } catch (const std::runtime_error& e) {
    first = e.what();
  }
  // Without a first message the comparisons below would have nothing to hold the later refusals
  // against.
  ASSERT_FALSE(first.empty());
  // Sound now: a library that read it again would open it, and every frame would pay for that.
  std::filesystem::remove(file);
  std::filesystem::copy_file(FindHangulFontFile(), file);
  // Size 12 repeats the failed request and 20 is a new one, so the refusal has to be kept for the
  // file and not for the pair of file and size.
  for (int size : {12, 20}) {
    try {
      fonts.Open(file.string(), size);
      ADD_FAILURE() << "read again at size " << size;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), first);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(FontLibraryTest, OpensEachFileAndSizeOnce) {
  FontLibrary fonts;
  Font& small = fonts.OpenDefault(16);
  // Addresses are compared because two separate fonts of one size would look the same by their
  // measurements.
  EXPECT_EQ(&fonts.OpenDefault(16), &small);
  Font& large = fonts.OpenDefault(32);
  EXPECT_NE(&large, &small);
  EXPECT_GT(large.Height(), small.Height());
}

TEST(FontLibraryTest, FontsOutliveAnotherLibraryOfTheSameFile) {
  auto first = std::make_unique<FontLibrary>();
  FontLibrary second;
  first->OpenDefault(18);
  Font& font = second.OpenDefault(18);
  // The first library is destroyed while the second's font is still in use. Measuring afterwards
  // fails if the two shared something that the first one took down with it.
  first.reset();
  EXPECT_GT(font.MeasureWidth("안녕"), 0);
}

TEST(FontLibraryTest, ReportsBadRequests) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "fonts";
  std::filesystem::create_directories(folder);
  const std::filesystem::path empty = folder / "Empty.ttf";
  const std::filesystem::path text = folder / "Text.ttf";
  const std::filesystem::path truncated = folder / "Truncated.ttf";
  std::ofstream(empty).flush();
  std::ofstream(text) << "this is not a font file, only some words long enough for a header\n";
  {
    // The real font's first kilobyte: its table directory points far past the end.
    std::ifstream real(FindHangulFontFile(), std::ios::binary);
    std::vector<char> head(1024);
    real.read(head.data(), static_cast<std::streamsize>(head.size()));
    // gcount is the number of bytes really read, so no filler from the buffer is written if the
    // font is shorter than that.
    std::ofstream(truncated, std::ios::binary).write(head.data(), real.gcount());
  }
  const std::vector<std::string> files{"/nonexistent/Missing.ttf", empty.string(), text.string(),
                                       truncated.string()};
  for (const std::string& file : files) {
    // A new library for each file keeps one refusal from influencing the next.
    FontLibrary fonts;
    try {
      fonts.Open(file, 12);
      FAIL() << "expected an error for " << file;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
  FontLibrary fonts;
  // A bad size is reported as invalid_argument, while the unusable files above give runtime_error.
  EXPECT_THROW(fonts.OpenDefault(0), std::invalid_argument);
}

}  // namespace
}  // namespace engine
