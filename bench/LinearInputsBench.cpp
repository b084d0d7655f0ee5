// Costs that must grow in step with their input, each a pair at two sizes: reading a dialogue
// file of 10,000 and 40,000 lines, a frame of a dialogue line of 20 and 1.6 M characters, and
// 100,000 and 1,000,000 touches in one frame. The program prints each pair's ratio; linear is
// the size ratio (4, 1, 10), quadratic its square.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <tuple>

#include "TimeKeepingReporter.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "framework/DataManager.h"
#include "screens/Ingame.h"

namespace {

namespace fs = std::filesystem;

// Three cost functions take their input size as an extra argument, and main registers each of them
// twice, small and large. After the run main looks up both times by the registered names and
// prints large divided by small beside the ratio expected of linear cost. Dialogue files and texts
// are prepared outside the timed loop, while the touch events are made inside it.
fs::path DialogueFolder(int lines) {
  // The process id and the line count are both in the name, so neither two runs at once nor the
  // two sizes of one run write to the same folder.
  const fs::path folder =
      fs::temp_directory_path() /
      ("voidrift-bench-dialogue-" + std::to_string(getpid()) + "-" + std::to_string(lines));
  fs::create_directories(folder / "Xml");
  // The folder serves as the runtime's whole data folder, so the constants file has to be there
  // beside the generated dialogue.
  fs::copy_file(fs::path(VOIDRIFT_DATA_DIR) / "Xml/Voidrift_constant.xml",
                folder / "Xml/Voidrift_constant.xml", fs::copy_options::overwrite_existing);
  std::ofstream out(folder / "Xml/Voidrift_dialogue.xml");
  out << "<dialogues>\n";
  for (int i = 0; i < lines; ++i) {
    out << "  <dialogue>\n    <index>" << i << "</index>\n    <unitindex>" << 1 + i % 3
        << "</unitindex>\n    <eventtype>1</eventtype>\n    <face>2</face>\n"
        << "    <text>A line of the radio, number " << i << ".</text>\n    <distance>"
        << 10 * (i % 7) << "</distance>\n  </dialogue>\n";
  }
  out << "</dialogues>\n";
  // The stream closes as the function returns, so the file is fully written before the caller
  // reads it.
  return folder;
}

void ReadDialogueFile(benchmark::State& state, int lines) {
  const fs::path folder = DialogueFolder(lines);
  engine::Runtime runtime(folder, 1);
  for (auto _ : state) GameClient::DataManager::Instance().Init();
  // Removed only after the loop, because every pass works from this folder.
  fs::remove_all(folder);
}

void FrameOfADialogueLine(benchmark::State& state, std::size_t characters) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR, 1);
  GameClient::DataManager& data = GameClient::DataManager::Instance();
  // Set by hand, as this benchmark does not call Init itself.
  data.PlayTimePerText = 0.12f;
  data.PlayDialogueMinTime = 2.5f;
  auto& screen = runtime.GetScene().CreateObject("UI_Ingame").AddComponent<Voidrift::UI::Ingame>();
  GameClient::DialogueData line;
  line.Text = std::string(characters, 'a');
  screen.PlayDialogue({line});
  // The step is tiny so that the line is still playing however many passes are run: a million
  // ticks add up to one millisecond, far below the 2.5 s minimum set above.
  for (auto _ : state) screen.Tick(1e-9f);
  benchmark::DoNotOptimize(screen.IsPlayDialogue);
}

// Every finger goes down, moves and lifts, in one frame.
void TouchesInOneFrame(benchmark::State& state, long long touches) {
  for (auto _ : state) {
    // A new Input for each pass, so no touch is left over from the last one. Its construction and
    // destruction are part of the time.
    engine::Input input;
    input.ClearEdges();
    engine::InputEvent event;
    // The kind is the outer loop, so every finger is down before the first one moves. With 100,000
    // touches, each move and lift must find its finger among many, and a pass applies 300,000
    // events.
    for (const auto kind :
         {engine::InputEvent::Kind::TouchDown, engine::InputEvent::Kind::TouchMove,
          engine::InputEvent::Kind::TouchUp}) {
      event.Type = kind;
      event.Position += glm::vec2(1.0f);
      for (long long id = 0; id < touches; ++id) {
        // The same ids return for each kind, which ties a move and a lift to the finger that went
        // down.
        event.Id = id;
        input.Apply(event);
      }
    }
    benchmark::DoNotOptimize(input.Touches().size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("ReadDialogue_10k", ReadDialogueFile, 10000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ReadDialogue_40k", ReadDialogueFile, 40000)
      ->Unit(benchmark::kMillisecond);
  // A frame should cost the same whatever the length of the line, hence the expected ratio of 1
  // although the large text is 80,000 times the small one.
  benchmark::RegisterBenchmark("DialogueFrame_20", FrameOfADialogueLine, 20);
  benchmark::RegisterBenchmark("DialogueFrame_1600k", FrameOfADialogueLine, 1600000);
  benchmark::RegisterBenchmark("Touches_100k", TouchesInOneFrame, 100000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Touches_1M", TouchesInOneFrame, 1000000)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These names must match the registered strings exactly, since they are the keys for the lookup
  // below.
  for (const auto& [small, large, linear] :
       {std::tuple{"ReadDialogue_10k", "ReadDialogue_40k", 4.0},
        std::tuple{"DialogueFrame_20", "DialogueFrame_1600k", 1.0},
        std::tuple{"Touches_100k", "Touches_1M", 10.0}}) {
    const auto a = reporter.Time(small);
    const auto b = reporter.Time(large);
    // A benchmark left out by a command-line filter has no time, and its pair is then skipped
    // rather than divided.
    if (a && b)
      std::cout << large << " / " << small << ": " << *b / *a << " (linear: " << linear << ")\n";
  }
  benchmark::Shutdown();
}
