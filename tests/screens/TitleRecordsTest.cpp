// The title for a returning player: the best time kept, and today's best once there is one,
// quietly in the corner; nothing for a player who has no record yet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "framework/DailyRun.h"
#include "framework/PrefabPath.h"
#include "screens/Intro.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

namespace fs = std::filesystem;

fs::path StorageFolder() {
  return fs::temp_directory_path() /
         ("voidrift-title-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

TEST(TitleRecords, TheBestTimeAndTodaysBestShowOnlyOnceThereAreSome) {
  const std::string today = GameClient::FormatCalendarDate(GameClient::TodayUtc());
  const struct {
    const char* Name;
    std::optional<std::string> Best, Daily;  // the records kept; nothing: none
    std::optional<std::string> Shown;        // nothing: the records are hidden
  } cases[] = {
      {"a new player", {}, {}, {}},
      {"a best time", "110.700\n", {}, "최고 기록 Best  1:50.7"},
      {"and today's best", "110.700\n", today + " 119.400\n",
       "최고 기록 Best  1:50.7\n오늘 Today  1:59.4"},
      {"yesterday's best is not today's", "110.700\n", "2000-01-01 100.000\n",
       "최고 기록 Best  1:50.7"},
      {"a damaged best time", "fast\n", today + " 119.400\n", "오늘 Today  1:59.4"},
  };
  const fs::path folder = StorageFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(folder);
    TestRuntime rt{ScreenSetup()};
    engine::Log log;
    auto& storage = rt.Rt.AddSubsystem<engine::UserStorage>({}, folder, log);
    if (c.Best) {
      ASSERT_TRUE(storage.Write("best-time", *c.Best));
    }
    if (c.Daily) {
      ASSERT_TRUE(storage.Write("daily-best", *c.Daily));
    }
    auto& title = Instantiate<Voidrift::UI::Intro>(rt, GameClient::PrefabPath::UI_INTRO);
    rt.Frames(2);
    ASSERT_TRUE(title.Records);
    EXPECT_EQ(title.Records->GetGameObject().ActiveSelf(), c.Shown.has_value());
    if (c.Shown) {
      EXPECT_EQ(title.Records->Text, *c.Shown);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ScreensTest
