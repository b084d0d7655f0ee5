// Opening a font file: the whole file is read, and a missing or foreign one is refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/platform/SystemFont.h"
#include "engine/ui/FontFace.h"

namespace engine {
namespace {

// Binary mode and stream-buffer iterators keep each byte as it is, including white space and line
// ends. A file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontFaceTest, ReadsTheWholeFontAndRefusesMissingOrForeignFilesByName) {
  const std::string font = FindHangulFontFile();
  const FontFace face(font);
  EXPECT_EQ(face.File(), font);
  EXPECT_NE(face.GlyphIndex(U'\uAC00'), 0) << "a glyph far into the file";

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "font-face-test";
  std::filesystem::create_directories(folder);
  const std::string whole = Bytes(font);
  struct Refused {
    std::string Name;
    std::string Text;  // written to the file; none: no file at all
    std::string Reason;
  };
  // The cut file begins with the real font's valid header, so looking at the first bytes is not
  // enough to refuse it.
  for (const Refused& refused :
       {Refused{"missing.ttf", "", "the file cannot be read"},
        Refused{"one-byte.ttf", "\x01", "not a TrueType or OpenType font"},
        Refused{"cut.ttf", whole.substr(0, whole.size() / 2), "not a TrueType or OpenType font"},
        Refused{"text.ttf", "not a font at all, only words", "not a TrueType or OpenType font"}}) {
    const std::filesystem::path file = folder / refused.Name;
    // Clears what an earlier, interrupted run may have left, so that missing.ttf is really absent.
    std::filesystem::remove(file);
    if (!refused.Text.empty()) std::ofstream(file, std::ios::binary) << refused.Text;
    try {
      FontFace{file.string()};
      ADD_FAILURE() << refused.Name << " was opened";
    } catch (const std::runtime_error& e) {
      // The whole message is compared, so the wording, the path and the reason are all fixed by
      // this test.
      EXPECT_EQ(std::string(e.what()), "cannot open font " + file.string() + ": " + refused.Reason);
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
