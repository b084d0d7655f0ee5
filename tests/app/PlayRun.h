#pragma once
// What the end-to-end play tests share: a scripted input file built frame by frame, scene dumps
// read by object path, and the trace and log files of a run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/app/RunCommand.h"

namespace VoidriftTest {

namespace fs = std::filesystem;

inline std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (!record.is_discarded()) records.push_back(std::move(record));
  }
  return records;
}

// A screen the game is made for, as the command line sets it.
struct Device {
  const char* Name;
  int Width, Height;  // device pixels
  float Ratio;
  const char* SafeArea;  // device pixels, left,top,right,bottom
};

inline std::string ScreenOptions(const Device& device) {
  return "--size " + std::to_string(device.Width) + "x" + std::to_string(device.Height) +
         " --pixel-ratio " + std::to_string(device.Ratio) + " --safe-area " + device.SafeArea;
}

// The frame a run's trace first enters `state` in; 0 when it never does.
inline std::uint64_t FrameEntering(const fs::path& trace, const std::string& state) {
  for (const nlohmann::json& record : ReadLines(trace))
    if (record.value("type", "") == "state" && record.value("state", "") == state)
      return record["frame"];
  return 0;
}

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scripted input file built up frame by frame.
class Script {
 public:
  void Add(std::uint64_t frame, const std::string& step) { _steps.emplace(frame, step); }

  std::string Text() const {
    std::string text;
    for (const auto& [frame, step] : _steps) text += std::to_string(frame) + " " + step + "\n";
    return text;
  }

  // Holds the arrow keys from frame `from` so that the astronaut's whole-unit steps carry it from
  // `at` as near `to` as they can; returns the first frame after the holds.
  std::uint64_t Nudge(std::uint64_t from, glm::vec2 at, glm::vec2 to) {
    const glm::vec2 steps = glm::round(to - at);
    const std::uint64_t xs = HoldAxis(from, steps.x, "right", "left");
    const std::uint64_t ys = HoldAxis(from, steps.y, "up", "down");
    return from + std::max(xs, ys);
  }

 private:
  std::uint64_t HoldAxis(std::uint64_t from, float steps, const char* plus, const char* minus) {
    const auto count = static_cast<std::uint64_t>(std::abs(steps));
    if (count == 0) return 0;
    const std::string key = steps > 0.0f ? plus : minus;
    Add(from, "key-down " + key);
    Add(from + count, "key-up " + key);
    return count;
  }

  std::multimap<std::uint64_t, std::string> _steps;
};

// Scene dumps of objects by path.
class Dump {
 public:
  explicit Dump(const fs::path& file) {
    std::ifstream in(file);
    _scene = nlohmann::json::parse(in, nullptr, false);
  }
  bool Valid() const { return _scene.is_object(); }

  const nlohmann::json* Object(const std::string& path) const {
    for (const nlohmann::json& object : _scene["objects"]) {
      if (object["path"] == path) return &object;
    }
    return nullptr;
  }
  glm::vec2 Position(const std::string& path) const {
    const nlohmann::json* object = Object(path);
    if (!object) return glm::vec2(NAN);
    return {(*object)["position"][0].get<float>(), (*object)["position"][1].get<float>()};
  }
  nlohmann::json Field(const std::string& path, const std::string& type,
                       const std::string& field) const {
    const nlohmann::json* object = Object(path);
    if (!object) return nullptr;
    for (const nlohmann::json& component : (*object)["components"]) {
      if (component["type"] == type) return component["fields"].value(field, nlohmann::json());
    }
    return nullptr;
  }
  // Whether each object at that path is shown (its own flag), in scene order.
  std::vector<bool> ActiveFlags(const std::string& path) const {
    std::vector<bool> flags;
    for (const nlohmann::json& object : _scene["objects"]) {
      if (object["path"] == path) flags.push_back(object["active"] == true);
    }
    return flags;
  }
  // Every position of objects at that path (templates made many times share a name).
  std::vector<glm::vec2> Positions(const std::string& path) const {
    std::vector<glm::vec2> positions;
    for (const nlohmann::json& object : _scene["objects"]) {
      if (object["path"] == path)
        positions.push_back(
            {object["position"][0].get<float>(), object["position"][1].get<float>()});
    }
    return positions;
  }

 private:
  nlohmann::json _scene;
};

// Runs the seeded game binary from the play state with `script`, in a folder of its own.
class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "-" + test.name();
    // Parameterised names hold slashes; the folder is one level all the same.
    std::replace(name.begin(), name.end(), '/', '_');
    _folder = fs::temp_directory_path() /
              ("voidrift-play-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
    fs::remove_all(_folder);
    fs::create_directories(_folder);
  }
  ~PlayFixture() override { fs::remove_all(_folder); }

  // Runs the seeded game from the play state to `frames` with the script; the dumps are taken
  // after the frames asked, the pictures of the frames in `shots` saved.
  CommandRun Play(std::uint64_t frames, const std::vector<std::uint64_t>& dumps = {},
                  const std::vector<std::uint64_t>& shots = {}) {
    std::ofstream(_folder / "input.txt") << script.Text();
    std::string arguments =
        "--headless --start Ingame --seed " + std::to_string(seed) + " --frames " +
        std::to_string(frames) + " --data " + std::string(VOIDRIFT_DATA_DIR) + " --input " +
        (_folder / "input.txt").string() + " --trace " + (_folder / "trace.json").string() +
        " --log " + (_folder / "log.txt").string();
    for (std::uint64_t frame : dumps)
      arguments += " --dump " + std::to_string(frame) + ":" + DumpFile(frame).string();
    for (std::uint64_t frame : shots)
      arguments += " --screenshot " + std::to_string(frame) + ":" + ShotFile(frame).string();
    return VoidriftTest::RunGame(arguments + " 2>&1");
  }

  Dump DumpAfter(std::uint64_t frame) {
    const CommandRun run = Play(frame, {frame});
    EXPECT_EQ(run.Status, 0) << run.Output;
    return Dump(DumpFile(frame));
  }

  // Flies the astronaut onto the object at `path` from frame `from`, reading where both are from a
  // dump of the run so far, and again while the astronaut has drifted off; returns the frame after.
  std::uint64_t FlyOnto(std::uint64_t from, const std::string& path, float reach) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const Dump dump = DumpAfter(from - 1);
      const glm::vec2 at = dump.Position("MainPlayer");
      const glm::vec2 target = dump.Position(path);
      if (glm::distance(at, target) < reach) return from;
      from = script.Nudge(from, at, target) + 1;
    }
    return from;
  }

  std::vector<nlohmann::json> Trace() { return ReadLines(_folder / "trace.json"); }
  std::string Log() { return ReadText(_folder / "log.txt"); }
  fs::path DumpFile(std::uint64_t frame) const {
    return _folder / ("dump-" + std::to_string(frame) + ".json");
  }
  fs::path ShotFile(std::uint64_t frame) const {
    return _folder / ("shot-" + std::to_string(frame) + ".png");
  }

  // The first frame from `after` on at which the event was raised, or 0.
  static std::uint64_t FirstEvent(const std::vector<nlohmann::json>& trace, const std::string& name,
                                  std::uint64_t after = 0) {
    for (const nlohmann::json& record : trace) {
      if (record.value("type", "") == "event" && record.value("name", "") == name &&
          record["frame"].get<std::uint64_t>() >= after)
        return record["frame"];
    }
    return 0;
  }

  Script script;
  std::uint64_t seed = 11;

 private:
  fs::path _folder;
};

}  // namespace VoidriftTest
