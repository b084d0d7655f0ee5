#pragma once
// Shared by the core tests: a fresh runtime stepped at a fixed 1/60 s, and a component that
// writes each hook it gets, with the frame number, into a journal.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

namespace engine::test {

constexpr float kDt = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

  void Write(const std::string& what) {
    _journal.push_back(std::to_string(GetRuntime().Time().Frame) + " " + _label + " " + what);
  }
  void OnCreate() override { Write("create"); }
  void OnFirstRun() override { Write("first-run"); }
  void OnFrame(float) override { Write("frame"); }
  void OnDestroy() override { Write("destroy"); }
  void OnReuse() override { Write("reuse"); }

  // Writes "routine" in every routine phase, from its first step on.
  Routine EveryRoutinePhase() {
    for (;;) {
      Write("routine");
      co_await NextFrame{};
    }
  }

 private:
  Journal& _journal;
  std::string _label;
};

class CoreTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kDt);
  }
  std::uint64_t Frame() const { return runtime.Time().Frame; }
  Recorder& AddRecorder(GameObject& object, const std::string& label) {
    return object.AddComponent<Recorder>(journal, label);
  }

  // Before the runtime: destroy hooks write to it while the runtime is torn down.
  Journal journal;
  Runtime runtime{VOIDRIFT_TEST_DIR};
  Scene& scene = runtime.GetScene();
};

}  // namespace engine::test
