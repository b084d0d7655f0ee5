// The pause popup through the game binary: while it is open play's time stands still (the air,
// every position, the dialogue clock), Esc opens and closes it like its buttons, and once resumed
// play goes on exactly as a run that was never paused.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::Dump;

constexpr std::uint64_t kTutorialPress = 30;
// Thrust first, so the astronaut drifts on when the pause comes.
constexpr std::uint64_t kThrustFrom = 40;
constexpr std::uint64_t kThrustTo = 100;
constexpr std::uint64_t kPause = 120;  // the tap fires on release, one frame later
constexpr std::uint64_t kTenSeconds = 600;
constexpr std::uint64_t kResume = kPause + kTenSeconds + 20;

const std::vector<std::string> kMoving = {"MainPlayer", "NPCGroup/Vincent", "NPCGroup/Ann",
                                          "NPCGroup/Alex"};

struct Snapshot {
  std::vector<nlohmann::json> Places;  // position and euler angles of each moving object
  nlohmann::json Air;
  nlohmann::json DialogueClock;
  nlohmann::json PlayTime;
  std::size_t Canisters = 0;
};

Snapshot Take(const Dump& dump) {
  Snapshot snapshot;
  for (const std::string& path : kMoving) {
    const nlohmann::json* object = dump.Object(path);
    snapshot.Places.push_back(object ? nlohmann::json{(*object)["position"], (*object)["euler"]}
                                     : nlohmann::json());
  }
  snapshot.Air = dump.Field("MainPlayer", "Player.MainPlayer", "AirGauge");
  snapshot.DialogueClock = dump.Field("UI_Ingame", "Voidrift.UI.Ingame", "CurTime");
  snapshot.PlayTime = dump.Field("Ingame", "GameState.Ingame", "TimeStamp");
  snapshot.Canisters = dump.Positions("Item_Oxygen").size();
  return snapshot;
}

class PauseTest : public VoidriftTest::PlayFixture {
 protected:
  void Thrust() {
    script.Add(kTutorialPress, "press OnClickTutorialExit");
    script.Add(kThrustFrom, "key-down w");
    script.Add(kThrustTo, "key-up w");
  }
};

TEST_F(PauseTest, TenSecondsInThePopupStopPlaysTime) {
  struct Way {
    const char* Name;
    std::string Open;
    std::string Close;
  };
  const Way ways[] = {{"buttons", "press OnClickOption", "press OnClickResume"},
                      {"Esc", "key-down escape", "key-down escape"}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    script = {};
    Thrust();
    script.Add(kPause, way.Open);
    if (way.Open.starts_with("key")) script.Add(kPause + 1, "key-up escape");
    script.Add(kResume, way.Close);
    if (way.Close.starts_with("key")) script.Add(kResume + 1, "key-up escape");
    const std::uint64_t from = kPause + 5, to = from + kTenSeconds, after = kResume + 60;
    const CommandRun run = Play(after, {from, to, after});
    ASSERT_EQ(run.Status, 0) << run.Output;
    const Dump first(DumpFile(from)), last(DumpFile(to)), resumed(DumpFile(after));
    ASSERT_TRUE(first.Valid() && last.Valid() && resumed.Valid());
    EXPECT_EQ(first.Field("Ingame", "GameState.Ingame", "IsPaused"), true);

    const Snapshot a = Take(first), b = Take(last), c = Take(resumed);
    ASSERT_TRUE(a.Air.is_number() && a.DialogueClock.is_number() && a.PlayTime.is_number());
    EXPECT_EQ(a.Places, b.Places);
    EXPECT_EQ(a.Air, b.Air);
    EXPECT_EQ(a.DialogueClock, b.DialogueClock);
    EXPECT_EQ(a.PlayTime, b.PlayTime);
    EXPECT_EQ(a.Canisters, b.Canisters);

    // Resumed: the air falls and the astronaut drifts on.
    EXPECT_EQ(resumed.Field("Ingame", "GameState.Ingame", "IsPaused"), false);
    EXPECT_LT(c.Air.get<float>(), b.Air.get<float>());
    EXPECT_NE(c.Places[0], b.Places[0]);
  }
}

// Space in the popup would throw the crew out again: play cannot take it then, so it is dropped
// (no draw, no throw after the resume) and the run goes on as one never paused.
TEST_F(PauseTest, ResumedPlayGoesOnAsIfNeverPaused) {
  // The pause takes effect after the frame of the tap's release and ends after the resume's.
  constexpr std::uint64_t kHeldFrames = kResume - kPause;
  constexpr std::uint64_t kCompareAt = kResume + 120;
  Thrust();
  const std::uint64_t same = kCompareAt - kHeldFrames;
  ASSERT_EQ(Play(same, {same}).Status, 0);
  const Snapshot never = Take(Dump(DumpFile(same)));

  for (const char* keyInPause : {"", "space"}) {
    SCOPED_TRACE(std::string("key in the popup: ") + keyInPause);
    script = {};
    Thrust();
    script.Add(kPause, "press OnClickOption");
    if (*keyInPause) {
      script.Add(kPause + 50, std::string("key-down ") + keyInPause);
      script.Add(kPause + 51, std::string("key-up ") + keyInPause);
    }
    script.Add(kResume, "press OnClickResume");
    ASSERT_EQ(Play(kCompareAt, {kCompareAt}).Status, 0);
    const Snapshot paused = Take(Dump(DumpFile(kCompareAt)));

    EXPECT_EQ(paused.Places, never.Places);
    EXPECT_EQ(paused.Air, never.Air);
    EXPECT_EQ(paused.PlayTime, never.PlayTime);
    EXPECT_EQ(paused.Canisters, never.Canisters);
  }
}

}  // namespace
