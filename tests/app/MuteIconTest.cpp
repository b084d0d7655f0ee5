// The muted icon through the game binary: M silences the game and shows a small crossed speaker
// under the pause button; M again brings the sound back and hides it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/PlayRun.h"
#include "tests/app/PngImage.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::LoadPng;
using VoidriftTest::PngImage;

// The icon's red cross, top right below the pause button.
int RedCrossPixels(const PngImage& shot) {
  int count = 0;
  for (int y = 90; y < 150; ++y) {
    for (int x = 1190; x < 1260; ++x) {
      const std::uint8_t* p = shot.At(x, y);
      if (p[0] > 200 && p[1] < 130 && p[2] < 120) ++count;
    }
  }
  return count;
}

class MuteIconTest : public VoidriftTest::PlayFixture {};

TEST_F(MuteIconTest, MShowsTheIconUntilMAgain) {
  script.Add(20, "key-down m");
  script.Add(21, "key-up m");
  script.Add(40, "key-down m");
  script.Add(41, "key-up m");
  const CommandRun run = Play(60, {30, 50}, {19, 30, 50});
  ASSERT_EQ(run.Status, 0) << run.Output;
  const PngImage before = LoadPng(ShotFile(19)), muted = LoadPng(ShotFile(30)),
                 unmuted = LoadPng(ShotFile(50));
  ASSERT_EQ(before.Width, 1280);
  ASSERT_EQ(muted.Width, 1280);
  ASSERT_EQ(unmuted.Width, 1280);
  EXPECT_EQ(RedCrossPixels(before), 0);
  EXPECT_GT(RedCrossPixels(muted), 30);
  EXPECT_EQ(RedCrossPixels(unmuted), 0);
  // The arrow labels keep clear of the icon while it shows.
  const char* room = "UI_Ingame/Canvas/MuteRoom";
  EXPECT_EQ(VoidriftTest::Dump(DumpFile(30)).ActiveFlags(room), std::vector<bool>{true});
  EXPECT_EQ(VoidriftTest::Dump(DumpFile(50)).ActiveFlags(room), std::vector<bool>{false});
}

}  // namespace
