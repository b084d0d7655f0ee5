// The README's pictures are what the game draws today: the binary under test renders every one
// again with the same script and inputs, and each must match the picture in docs/ within a small
// tolerance. The tolerance leaves room for rounding at glyph edges and single star pixels between
// builds; a changed layout, text or scene goes far past it. A change of the pictures that is meant
// draws them again: scripts/screenshots.sh from the source folder. (Release and Debug builds draw
// them alike to the pixel; a changed line of figures on a result screen is about 2 % of pixels.)

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/PngImage.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// A pixel differs when one of its colours is off by more than 3 % of full scale.
constexpr int kPixelFuzz = 8;
constexpr double kMostDifferingPixels = 0.005;
constexpr double kMostMeanDifference = 0.005;
// The page picture comes from the browser, not from the binary.
const std::set<std::string> kNotRendered = {"web.png"};

struct Difference {
  double DifferingPixels = 1.0;  // fraction of all pixels
  double MeanDifference = 1.0;   // fraction of full scale, over red, green and blue
};

Difference Compare(const VoidriftTest::PngImage& a, const VoidriftTest::PngImage& b) {
  Difference difference;
  if (a.Width != b.Width || a.Height != b.Height || a.Width == 0) return difference;
  std::size_t differing = 0;
  double sum = 0.0;
  for (int y = 0; y < a.Height; ++y) {
    for (int x = 0; x < a.Width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(int{a.At(x, y)[c]} - int{b.At(x, y)[c]});
        worst = std::max(worst, d);
        sum += d;
      }
      if (worst > kPixelFuzz) ++differing;
    }
  }
  const double pixels = static_cast<double>(a.Width) * a.Height;
  difference.DifferingPixels = static_cast<double>(differing) / pixels;
  difference.MeanDifference = sum / (pixels * 3.0 * 255.0);
  return difference;
}

std::set<std::string> PngNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(ReadmePictures, MatchWhatTheGameDrawsToday) {
  const fs::path source = fs::path(VOIDRIFT_DATA_DIR).parent_path();
  const fs::path docs = source / "docs";
  const fs::path rendered =
      fs::path(testing::TempDir()) / ("voidrift-pictures-" + std::to_string(getpid()));
  fs::create_directories(rendered);
  const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
      "VOIDRIFT_BINARY=" VOIDRIFT_BINARY " PICTURES_DIR=" + rendered.string() + " " +
      (source / "scripts" / "screenshots.sh").string() + " 2>&1");
  ASSERT_EQ(run.Status, 0) << run.Output;

  std::set<std::string> expected = PngNames(docs);
  for (const std::string& name : kNotRendered) expected.erase(name);
  EXPECT_EQ(PngNames(rendered), expected) << "the script and docs/ hold different pictures";

  for (const std::string& name : expected) {
    const VoidriftTest::PngImage drawn = VoidriftTest::LoadPng(rendered / name);
    const VoidriftTest::PngImage shown = VoidriftTest::LoadPng(docs / name);
    const Difference difference = Compare(drawn, shown);
    EXPECT_LE(difference.DifferingPixels, kMostDifferingPixels)
        << name << ": " << difference.DifferingPixels * 100.0
        << " % of pixels differ; a change meant? run scripts/screenshots.sh";
    EXPECT_LT(difference.MeanDifference, kMostMeanDifference)
        << name << ": mean difference " << difference.MeanDifference * 100.0
        << " %; a change meant? run scripts/screenshots.sh";
  }
  fs::remove_all(rendered);
}

}  // namespace
