// Opening a font file: the whole file is read and checked, and a missing, foreign or damaged one
// is refused by name before the rasterizer reads any of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/platform/SystemFont.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "tests/engine/ui/FontBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using VoidriftTest::FontBytes;

// The process id in the name keeps two runs at the same time out of each other's folder. Only the
// path is built here: the caller creates the folder and removes it.
fs::path Scratch() {
  return fs::temp_directory_path() / ("font-face-test-" + std::to_string(::getpid()));
}

// The bold weight is looked for beside the regular one, so both files have to be installed in the
// same folder for this to pass.
TEST(FontFaceTest, TheInstalledFontsPassTheWholeCheck) {
  const fs::path regular = FindHangulFontFile();
  for (const fs::path& file : {regular, regular.parent_path() / "NanumGothicBold.ttf"}) {
    const FontFace face(file.string());
    EXPECT_EQ(face.File(), file.string());
    // Index 0 is the glyph a TrueType font shows for a character it lacks, so any other index
    // means the character map led to a real glyph.
    EXPECT_NE(face.GlyphIndex(U'\uAC00'), 0) << "a glyph far into the file";
  }
}

// Break edits the bytes in place. Reason is searched for within the message, so a row can leave
// out what differs between font versions, such as a glyph's number.
struct Damage {
  const char* Name;
  std::function<void(FontBytes&)> Break;
  std::string Reason;  // the message's end, after the file's name
};

// Each row damages its own copy, so no damage reaches the next row and the installed file is read
// just once. The offsets written below are those of the TrueType tables, counted from the start of
// a table or glyph.
TEST(FontFaceTest, ADamagedCopyOfTheInstalledFontIsRefusedSayingWhatIsWrong) {
  const FontBytes installed(FindHangulFontFile());
  const Damage damages[] = {
      {"one byte", [](FontBytes& f) { f.Bytes.resize(1); }, "shorter than a font's header"},
      {"cut in half", [](FontBytes& f) { f.Bytes.resize(f.Bytes.size() / 2); },
       "table \"TSI0\" runs past the end of the file"},
      {"words", [](FontBytes& f) { f.Bytes.assign(64, 'w'); }, "not a TrueType font"},
      // The crash that was found: every glyph after it read past the end of the file.
      {"loca past the end", [](FontBytes& f) { f.SetLocation(f.GlyphCount(), 0x7FFFFFF0); },
       "loca points past the end of the glyf table"},
      {"loca backwards", [](FontBytes& f) { f.SetLocation(5, f.Location(4) - 2); },
       "loca: glyph 4 ends before it starts"},
      {"loca cut off", [](FontBytes& f) { f.SetTableLength("loca", 40); }, "loca table cut off"},
      {"points beyond the glyph",
       [](FontBytes& f) {
         const int g = f.FirstGlyph(false);
         const int contours = f.Contours(g);
         // After the 10-byte glyph header comes one 16-bit entry per contour, holding the index of
         // its last point. With 2 contours the last entry is at 10 + 2 * 1 = 12. Writing 60000
         // there claims 60001 points, far more than the flags that follow can describe.
         f.SetU16(f.Glyph(g) + 10 + 2 * (contours - 1), 60000);
       },
       "flags are cut off"},
      {"point outside its box",
       [](FontBytes& f) {
         const std::size_t glyph = f.Glyph(f.FirstGlyph(false));
         // Offsets 2 and 6 in the glyph header are the box's smallest and largest x. The points
         // keep their places while the box loses its width.
         f.SetU16(glyph + 6, f.U16(glyph + 2));  // as wide as a line
       },
       "has a point outside its box"},
      // A glyph ending early: the points read before the cut are still checked first.
      {"x deltas cut off",
       [](FontBytes& f) {
         const int g = f.FirstGlyph(false);
         // A glyph ends where the next one's loca entry points, so moving entry g + 1 shortens
         // glyph g. Coordinates gives a file offset and loca counts from the start of glyf, hence
         // the subtraction. In the short format SetLocation halves the value, so an odd end such
         // as 301 is stored as 150 and read back as 300.
         f.SetLocation(g + 1, static_cast<std::uint32_t>(f.Coordinates(g) + 1 - f.Table("glyf")));
       },
       "'s coordinates are cut off"},
      {"y deltas cut off",
       [](FontBytes& f) {
         const int g = f.FirstGlyph(false);
         // The y deltas are the last thing in a simple glyph. Four bytes are more than padding to
         // a four-byte boundary can take up, so the cut reaches the deltas themselves.
         f.SetLocation(g + 1, f.Location(g + 1) - 4);
       },
       "'s coordinates are cut off"},
      {"point outside its box before the cut",
       [](FontBytes& f) {
         const int g = f.FirstGlyph(false);
         f.SetU16(f.Glyph(g) + 6, f.U16(f.Glyph(g) + 2));
         // The same cut as in the row before, so the different reason expected here comes from the
         // narrowed box alone.
         f.SetLocation(g + 1, f.Location(g + 1) - 4);
       },
       "has a point outside its box"},
      {"huge box", [](FontBytes& f) { f.SetU16(f.Glyph(f.FirstGlyph(false)) + 6, 0x7FFF); },
       "box is larger than 4 em"},
      {"part of itself",
       [](FontBytes& f) {
         const int g = f.FirstGlyph(true);
         // In a glyph made of parts, the first part's flags are at offset 10 and its glyph index
         // at 12. Naming g there gives the shortest possible cycle, which a reader that simply
         // followed parts would never leave.
         f.SetU16(f.Glyph(g) + 12, static_cast<std::uint32_t>(g));
       },
       " is a part of itself"},
      {"part beyond the glyphs",
       [](FontBytes& f) { f.SetU16(f.Glyph(f.FirstGlyph(true)) + 12, 0xFFFF); },
       "uses a glyph the font does not have"},
      {"part placed by points",
       [](FontBytes& f) {
         const std::size_t flags = f.Glyph(f.FirstGlyph(true)) + 10;
         // Bit 1 of the flags says that a part's two arguments are x and y offsets. With it
         // cleared they are read as point numbers to be matched up, and the other flags stay as
         // they were.
         f.SetU16(flags, f.U16(flags) & ~2u);
       },
       "places a part by points"},
      {"metrics for more glyphs than there are",
       [](FontBytes& f) { f.SetU16(f.Table("hhea") + 34, f.GlyphCount() + 1); },
       "horizontal metrics for"},
      {"no units per em", [](FontBytes& f) { f.SetU16(f.Table("head") + 18, 0); },
       "head: 0 units per em (16 to 16384 are allowed)"},
      {"cmap search fields",
       [](FontBytes& f) {
         // The Unicode subtable is the last record.
         const std::size_t cmap = f.Table("cmap");
         const std::size_t records = f.U16(cmap + 2);
         // Records are 8 bytes each, start at offset 4 and keep their subtable's offset in their
         // last 4 bytes. With 3 records the last starts at 4 + 8 * 2 = 20 and its offset is read
         // at 24.
         const std::size_t map = cmap + f.U32(cmap + 4 + 8 * (records - 1) + 4);
         // In a format 4 subtable, offset 8 is the search range, a value that follows from the
         // segment count stored just before it.
         f.SetU16(map + 8, 0xFFFE);
       },
       "cmap: search fields do not match the segment count"},
      {"kern pairs beyond the table", [](FontBytes& f) { f.SetU16(f.Table("kern") + 10, 0xFFFF); },
       "kern table cut off"},
  };
  for (const Damage& damage : damages) {
    FontBytes font = installed;
    damage.Break(font);
    try {
      // The bytes are passed in directly, so no file is written. The name serves the message,
      // whose start is checked below.
      FontFace face("damaged.ttf", font.Bytes);
      // ADD_FAILURE records the failure and goes on, so the remaining rows still run.
      ADD_FAILURE() << damage.Name << " was opened";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("cannot open font damaged.ttf: ", 0), 0u) << message;
      EXPECT_NE(message.find(damage.Reason), std::string::npos) << damage.Name << ": " << message;
    }
  }
}

TEST(FontFaceTest, WhatIsNoFontFileIsRefusedWithTheSystemsReason) {
  const fs::path folder = Scratch();
  fs::create_directories(folder / "a-folder.ttf");
  // Opening the stream is what creates the file, and nothing is written, so it stays at zero
  // bytes.
  std::ofstream(folder / "empty.ttf").flush();
  const struct {
    fs::path File;
    std::string Reason;
  } cases[] = {
      {folder / "missing.ttf", "No such file or directory"},
      {folder / "a-folder.ttf", "not a regular file"},
      {folder / "empty.ttf", "shorter than a font's header"},
  };
  for (const auto& c : cases) {
    try {
      FontFace face(c.File.string());
      ADD_FAILURE() << c.File << " was opened";
    } catch (const std::runtime_error& e) {
      // The whole message is compared here, unlike in the damage test, because each reason is
      // known in full.
      EXPECT_EQ(std::string(e.what()), "cannot open font " + c.File.string() + ": " + c.Reason);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
