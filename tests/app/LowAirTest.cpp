// Low air through the game binary: the gauge turns amber under a quarter of the tank and red,
// pulsing, under a tenth, with red edges on the screen; a canister's refill flashes the gauge
// and floats "+N" up from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "screens/ingame/IngameAirGauge.h"
#include "tests/app/PlayRun.h"
#include "tests/app/PngImage.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::Dump;
using VoidriftTest::LoadPng;
using VoidriftTest::PngImage;

constexpr std::uint64_t kTutorialPress = 30;
constexpr const char* kBar = "UI_Ingame/Canvas/AirGauge/Bar";
constexpr const char* kRefill = "UI_Ingame/Canvas/AirGauge/Refill";

glm::vec4 BarColour(const Dump& dump) {
  const nlohmann::json colour = dump.Field(kBar, "Image", "color");
  if (!colour.is_array()) return glm::vec4(-1.0f);
  return {colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(),
          colour[3].get<float>()};
}

float Air(const Dump& dump) {
  return dump.Field("MainPlayer", "Player.MainPlayer", "AirGauge").get<float>();
}

bool Cyan(glm::vec4 c) {
  return c.b > 0.9f && c.r < 0.5f;
}
bool Amber(glm::vec4 c) {
  return c.r > 0.9f && c.g > 0.5f && c.g < 0.85f && c.b < 0.3f;
}
bool Red(glm::vec4 c) {
  return c.r > 0.4f && c.g < 0.25f && c.b < 0.25f;
}

bool Reddish(const PngImage& shot, int x, int y) {
  const std::uint8_t* p = shot.At(x, y);
  return p[0] > 60 && p[0] > 3 * p[1] && p[0] > 3 * p[2];
}

// Reddish pixels along the screen's left and right edges at mid height, each counted where its
// mirror on the other edge is reddish too: the glow takes both edges, an arrow (Ann's is red)
// sits on one.
int RedEdgePixels(const PngImage& shot) {
  int count = 0;
  for (int y = 200; y < 520; ++y) {
    for (const int x : {4, 10}) {
      if (Reddish(shot, x, y) && Reddish(shot, shot.Width - 1 - x, y)) count += 2;
    }
  }
  return count;
}

class LowAirTest : public VoidriftTest::PlayFixture {};

TEST_F(LowAirTest, TheGaugeTurnsAmberThenRedAndPulsingWithRedEdges) {
  script.Add(kTutorialPress, "press OnClickTutorialExit");
  // A full tank of 90 lasts 60 s: a quarter is left after 45 s, a tenth after 54 s.
  const std::uint64_t full = kTutorialPress + 20 * 60, amber = kTutorialPress + 48 * 60,
                      red = kTutorialPress + 56 * 60;
  std::vector<std::uint64_t> dumps = {full, amber};
  for (std::uint64_t f = red; f < red + 60; f += 6) dumps.push_back(f);
  const CommandRun run = Play(red + 60, dumps, {full, red});
  ASSERT_EQ(run.Status, 0) << run.Output;

  const Dump atFull(DumpFile(full)), atAmber(DumpFile(amber));
  EXPECT_GT(Air(atFull), 0.25f * 90.0f);
  EXPECT_TRUE(Cyan(BarColour(atFull)));
  ASSERT_LT(Air(atAmber), 0.25f * 90.0f);
  ASSERT_GT(Air(atAmber), 0.10f * 90.0f);
  EXPECT_TRUE(Amber(BarColour(atAmber)));

  // Red all through the last tenth, brighter and dimmer by turns.
  float brightest = 0.0f, dimmest = 1.0f;
  for (std::uint64_t f = red; f < red + 60; f += 6) {
    const Dump dump(DumpFile(f));
    ASSERT_LT(Air(dump), 0.10f * 90.0f);
    const glm::vec4 colour = BarColour(dump);
    EXPECT_TRUE(Red(colour)) << f;
    brightest = std::max(brightest, colour.r);
    dimmest = std::min(dimmest, colour.r);
  }
  EXPECT_GT(brightest - dimmest, 0.2f);

  EXPECT_EQ(RedEdgePixels(LoadPng(ShotFile(full))), 0);
  EXPECT_GT(RedEdgePixels(LoadPng(ShotFile(red))), 400);
}

TEST_F(LowAirTest, ARefillFlashesTheGaugeAndFloatsTheAmountUp) {
  script.Add(kTutorialPress, "press OnClickTutorialExit");
  // Let the air fall a while, then fly onto a canister ahead.
  const std::uint64_t from = kTutorialPress + 10 * 60;
  const Dump start = DumpAfter(from);
  const std::vector<glm::vec2> canisters = start.Positions("Item_Oxygen");
  ASSERT_FALSE(canisters.empty());
  script.Nudge(from + 1, start.Position("MainPlayer"), canisters.front());
  ASSERT_EQ(Play(from + 200).Status, 0);
  const std::uint64_t pickup = FirstEvent(Trace(), "collide_airpotion");
  ASSERT_GT(pickup, from);

  const std::uint64_t before = pickup - 1, flash = pickup + 1, gone = pickup + 90;
  ASSERT_EQ(Play(gone, {before, flash, pickup + 30, gone}).Status, 0);
  const Dump atBefore(DumpFile(before)), atFlash(DumpFile(flash)), rising(DumpFile(pickup + 30)),
      atGone(DumpFile(gone));
  const int added = static_cast<int>(Air(atFlash)) - static_cast<int>(Air(atBefore));
  ASSERT_GT(added, 0);

  // Whitened by the flash, back to the gauge's own colour after.
  EXPECT_GT(BarColour(atFlash).r, 0.8f);
  EXPECT_TRUE(Cyan(BarColour(atGone)));

  EXPECT_EQ((*atFlash.Object(kRefill))["active"], true);
  EXPECT_EQ(atFlash.Field(kRefill, "Text", "text"), Voidrift::UI::RefillCaption(added));
  const float y0 = atFlash.Field(kRefill, "RectTransform", "anchoredPosition")[1].get<float>();
  const float y1 = rising.Field(kRefill, "RectTransform", "anchoredPosition")[1].get<float>();
  EXPECT_GT(y1, y0);
  EXPECT_EQ((*atGone.Object(kRefill))["active"], false);
}

}  // namespace
