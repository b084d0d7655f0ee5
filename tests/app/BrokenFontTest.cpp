// A font in the data folder that cannot be used stops a run that draws before its first frame,
// with status 3 and one line naming the font and what is wrong with it; never a crash, never a
// game with blank buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/SystemFont.h"
#include "tests/app/DataCopy.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/ui/FontBytes.h"

namespace {

namespace fs = std::filesystem;
using VoidriftTest::DataCopy;
using VoidriftTest::FontBytes;

const fs::path kInstalled = engine::FindHangulFontFile();

// The loca table has one entry more than the font has glyphs, so index GlyphCount() is the last,
// marking where the last glyph ends. The new value is close to 2 GiB, far past the glyf table. The
// file is overwritten in place, so pass a copy, never the installed font.
void DamageLocations(const fs::path& file) {
  FontBytes font(file);
  font.SetLocation(font.GlyphCount(), 0x7FFFFFF0);
  font.Write(file);
}

// Name also becomes part of the data copy's folder name, so it must suit a path. Reason is the
// whole rest of the line, since the output is compared exactly.
struct FontBreakage {
  const char* Name;
  std::function<void(const DataCopy&)> Break;
  std::string Font;    // under the data folder
  std::string Reason;  // after the font's name
};

TEST(BrokenFont, ARunThatDrawsStopsAtStartUpNamingTheFont) {
  const FontBreakage cases[] = {
      {"LocationsPastTheEnd",
       [](const DataCopy& d) {
         fs::create_directories(d / "fonts");
         fs::copy_file(kInstalled, d / "fonts/NanumGothic.ttf");
         DamageLocations(d / "fonts/NanumGothic.ttf");
       },
       "fonts/NanumGothic.ttf", "loca points past the end of the glyf table"},
      {"BoldBesideItDamaged",
       [](const DataCopy& d) {
         // The regular font stays whole, so the complaint can only come from the bold one beside
         // it.
         fs::create_directories(d / "fonts");
         fs::copy_file(kInstalled, d / "fonts/NanumGothic.ttf");
         fs::copy_file(kInstalled.parent_path() / "NanumGothicBold.ttf",
                       d / "fonts/NanumGothicBold.ttf");
         DamageLocations(d / "fonts/NanumGothicBold.ttf");
       },
       "fonts/NanumGothicBold.ttf", "loca points past the end of the glyf table"},
      {"Words", [](const DataCopy& d) { d.Write("fonts/NanumGothic.ttf", "not a font at all"); },
       "fonts/NanumGothic.ttf", "not a TrueType font"},
      {"Missing",
       [](const DataCopy& d) {
         fs::create_directories(d / "fonts");
         // A link may be made to a target that does not exist. The entry is there but opening it
         // fails, which must be reported rather than passed over.
         fs::create_symlink("/nonexistent/NanumGothic.ttf", d / "fonts/NanumGothic.ttf");
       },
       "fonts/NanumGothic.ttf", "No such file or directory"},
  };
  for (const FontBreakage& c : cases) {
    const DataCopy data(std::string("font-") + c.Name);
    c.Break(data);
    const fs::path shot = data / "shot.png";
    const VoidriftTest::CommandRun run =
        VoidriftTest::RunGame("--headless --seed 1 --frames 3 --screenshot 2:" + shot.string() +
                              " --data " + data.Root().string() + " 2>&1");
    EXPECT_EQ(run.Status, 3) << c.Name << ": " << run.Output;
    // Equality, not a search: one more line of output would fail the case.
    EXPECT_EQ(run.Output,
              "voidrift: cannot open font " + (data / c.Font).string() + ": " + c.Reason + "\n")
        << c.Name;
    EXPECT_FALSE(fs::exists(shot)) << c.Name;
  }
}

TEST(BrokenFont, ARunThatDrawsNothingNeverReadsTheFont) {
  // The same unusable font as in the "Words" case, but without --screenshot nothing is drawn, so
  // the run must end normally and silently.
  const DataCopy data("font-unread");
  data.Write("fonts/NanumGothic.ttf", "not a font at all");
  const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
      "--headless --seed 1 --frames 30 --data " + data.Root().string() + " 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.Output, "");
}

}  // namespace
