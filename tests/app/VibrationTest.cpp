// The short vibrations of play, through the game binary: the desktop writes each device request
// to the log, so a pilot's game shows a buzz on a canister picked up and on a member taken in
// tow, and a muted game shows none, nor one whose player turned vibration off in the settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/PlayRun.h"

namespace {

namespace fs = std::filesystem;

// Long enough for the seed-3 pilot to pick up canisters and take Vincent in tow.
constexpr int kFrames = 3000;

// `settings`: the player's kept settings record, if any.
std::string PlayedLog(const std::string& name, const std::string& input,
                      const std::string& settings = "") {
  const fs::path folder = fs::temp_directory_path() / ("voidrift-vibration-" + name);
  fs::create_directories(folder / "home" / "voidrift");
  std::ofstream(folder / "input.txt") << input;
  if (!settings.empty()) std::ofstream(folder / "home" / "voidrift" / "settings") << settings;
  const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
      "XDG_DATA_HOME=" + (folder / "home").string() + " " + VOIDRIFT_BINARY +
      " --headless --autopilot --start Ingame --seed 3 --frames " + std::to_string(kFrames) +
      " --data " + std::string(VOIDRIFT_DATA_DIR) + " --input " + (folder / "input.txt").string() +
      " --log " + (folder / "log.txt").string() + " 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::string log = VoidriftTest::ReadText(folder / "log.txt");
  fs::remove_all(folder);
  return log;
}

TEST(Vibration, APickupAndATowBuzzAndAMutedGameKeepsStill) {
  const std::string played = PlayedLog("sound", "");
  EXPECT_NE(played.find("Device: vibrate 25\n"), std::string::npos) << "no buzz on a pickup";
  EXPECT_NE(played.find("Device: vibrate 60\n"), std::string::npos) << "no buzz on a tow";

  const std::string muted = PlayedLog("muted", "1 key-down m\n2 key-up m\n");
  EXPECT_EQ(muted.find("Device: vibrate"), std::string::npos) << "a muted game buzzed";
}

// The kept settings are read at start: vibration off, or sound off (the game starts muted).
TEST(Vibration, TurnedOffInTheSettingsTheGameKeepsStill) {
  for (const char* settings : {"sound on\nvibration off\n", "sound off\nvibration on\n"}) {
    const std::string still = PlayedLog("off", "", settings);
    EXPECT_EQ(still.find("Device: vibrate"), std::string::npos) << settings;
  }
}

}  // namespace
