// The game's entry point: reads the command line, builds the runtime with the game's components,
// loads the first scene and runs it headless or in a window.

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "autopilot/Novice.h"
#include "autopilot/Pilot.h"
#include "engine/core/FatalError.h"
#include "engine/core/WholeFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/UserStorage.h"
#include "engine/resources/DataHash.h"
#include "engine/resources/TemplateCheck.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/CommandLine.h"
#include "engine/shell/DisplayCheck.h"
#include "engine/shell/ExitStatus.h"
#include "engine/shell/FramePace.h"
#include "engine/shell/OutputCheck.h"
#include "engine/shell/PrintableText.h"
#include "engine/shell/ReplaySource.h"
#include "engine/shell/RunLoop.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/UiSystem.h"
#include "framework/DailyRun.h"
#include "framework/GameClient.h"
#include "framework/GameTemplates.h"
#include "playfield/PlayerSettings.h"

namespace {

using engine::kExitBadOption;
using engine::kExitBrokenInstallation;
// Checked and then loaded through this one constant, so the scene that passes the check is the one
// that runs.
constexpr const char* kFirstScene = "Scenes/Main";
// These spellings are lookup keys as well as help text: GameApp() declares them and main() asks
// for them. START and DATE also key the run identity and a script's AppOptions, so a renamed one
// no longer matches what an existing record holds.
constexpr const char* AUTOPILOT = "--autopilot";
constexpr const char* AUTOPILOT_WANDER = "--autopilot-wander";
constexpr const char* AUTOPILOT_NOVICE = "--autopilot-novice";
constexpr const char* START = "--start";
constexpr const char* DATE = "--date";
constexpr const char* NO_GHOST = "--no-ghost";

// The game as the engine's shell is to know it: its name and its own options.
engine::AppInfo GameApp() {
  // The list of states comes from GameClient, the same source as the --start error message, so
  // help and error name the same states.
  return {"voidrift",
          "Voidrift",
          {{AUTOPILOT, "", "the built-in pilot plays"},
           {AUTOPILOT_WANDER, "", "the pilot flies about and never rescues anyone (long runs)"},
           {AUTOPILOT_NOVICE, "", "a first-time player plays, from what the screen shows"},
           {DATE, "YYYY-MM-DD", "the day the daily run takes for today (default: the UTC date)"},
           {NO_GHOST, "", "no ghost of your best beside you this run, whatever the setting"},
           {START, "STATE",
            "enter that state instead of the title (development, tests): " +
                GameClient::GameClient::StateNames()}}};
}

// A message can carry file names and option values as the user typed them, so the whole text goes
// through PrintableText before it reaches the terminal.
void Complain(const std::string& message) {
  std::fputs(("voidrift: " + engine::PrintableText(message) + "\n").c_str(), stderr);
}

// Hands the status back so that a caller can report and leave in one return statement.
int Fail(int status, const std::string& message) {
  Complain(message);
  return status;
}

// A stream given on the command line, or standard output for "-". A file is written whole or not
// at all: it replaces the old one only when the run completes it.
class OutputFile {
 public:
  // False means only that a named file could not be opened; the error text is dropped because the
  // caller words its own message. Without a name this succeeds and leaves the stream null, and "-"
  // borrows standard output, which is never closed here.
  bool Open(const std::optional<std::string>& name) {
    if (!name) return true;
    if (*name == "-") {
      _stream = stdout;
      return true;
    }
    _file = std::make_unique<engine::StreamedFile>();
    std::string error;
    if (!_file->Open(*name, error)) return false;
    _stream = _file->Stream();
    return true;
  }
  // Null when the option was not given.
  std::FILE* Stream() const { return _stream; }
  // Everything written reached the file (a full disk shows here at the latest), which is then
  // put in place of the old one.
  bool Complete() {
    // An output that was not asked for counts as complete. For standard output both tests are
    // needed: an earlier write may have failed and set the error flag although the last flush
    // succeeds.
    std::string error;
    if (_file) return _file->Finish(error);
    return !_stream || (std::fflush(_stream) == 0 && !std::ferror(_stream));
  }

 private:
  // Owns the named file; _stream only borrows from it or from standard output.
  std::unique_ptr<engine::StreamedFile> _file;
  std::FILE* _stream = nullptr;
};

// The game may close before a frame someone asked to see: the run still ends normally.
void ReportFramesNotReached(const engine::Options& options, std::uint64_t lastFrame) {
  for (const auto& [option, files] :
       {std::pair{"--dump", &options.Dumps}, std::pair{"--screenshot", &options.Screenshots}}) {
    // A file for the last frame itself was reached: if the game closed after frame 120, one for
    // 120 is passed over and one for 121 is reported.
    for (const engine::FrameFile& file : *files) {
      if (file.Frame > lastFrame)
        Complain(std::string(option) + ": frame " + std::to_string(file.Frame) +
                 " was not reached; the game closed after frame " + std::to_string(lastFrame) +
                 ", so " + file.File + " was not written");
    }
  }
}

// What the frames use, held on the heap: in the browser they go on after main() has returned.
struct GameRun {
  engine::Options Options;
  OutputFile LogFile;
  OutputFile TraceFile;
  // Declared last so that it is destroyed first, while the files its log and trace point to still
  // exist. That matters when start-up fails after the streams are set, since Finish() never gets
  // to detach them. Optional because it can be built only once the data folder and the seed are
  // known.
  std::optional<engine::Runtime> Game;
};

// How a run that got as far as its frames ended: the frame outputs that were asked for and not
// reached, then whether the log and trace reached their files.
int Finish(GameRun& run, const engine::RunResult& result) {
  // A failed run leaves before the outputs are completed, so its log and trace files do not
  // replace older ones and no record is written.
  if (result.ExitStatus != 0) return Fail(result.ExitStatus, result.Error);
  const engine::Options& options = run.Options;
  ReportFramesNotReached(options, run.Game->Time().Frame);
  // The files are closed here, before the game is torn down: what it writes then goes nowhere,
  // not to a closed file.
  run.Game->GetLog().SetStream(nullptr);
  run.Game->GetTrace().SetStream(nullptr);
  if (!run.LogFile.Complete())
    return Fail(engine::kExitWriteFailed, "--log: " + *options.LogFile + " could not be written");
  if (!run.TraceFile.Complete())
    return Fail(engine::kExitWriteFailed,
                "--trace: " + *options.TraceFile + " could not be written");
  if (options.Replay && !options.Headless && engine::RecordPlayedOut(*run.Game)) {
    // The cast makes the argument match %llu on platforms where a 64-bit integer is a plain
    // unsigned long.
    std::printf("The replay is over. Play its seed: %s --seed %llu\n", options.App.Command.c_str(),
                static_cast<unsigned long long>(run.Game->Find<engine::InputPump>()->Seed()));
    std::fflush(stdout);
  }
  // Comes after the log and trace, so a failure there returns without writing a record. The frame
  // number passed on is the one the run ended at.
  if (options.RecordFile) {
    const engine::InputPump* pump = run.Game->Find<engine::InputPump>();
    std::string error;
    if (engine::WriteWholeFile(*options.RecordFile, pump->RecordText(run.Game->Time().Frame),
                               engine::WhenPresent::Replace,
                               error) != engine::WriteOutcome::Written)
      return Fail(engine::kExitWriteFailed,
                  "--record: " + *options.RecordFile + " could not be written: " + error);
  }
  return 0;
}

// Ticks of the steady clock since its epoch: the value depends on the moment of the call, which is
// enough to make runs differ.
std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// Works from cheap checks to costly steps: options first, then the data folder and its hash, the
// script, the output files, the runtime, the templates and the scene. Each failure returns its own
// exit status, so a step moved ahead of another can change which error the user sees.
int main(int argc, char** argv) {
  engine::ReportFileSizeLimitAsError();
  const auto run = std::make_shared<GameRun>();
  engine::Options& options = run->Options;
  const engine::AppInfo app = GameApp();
  try {
    options = engine::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), app);
  } catch (const engine::CommandLineError& e) {
    return Fail(kExitBadOption, e.what());
  }
  // Answered before the data folder is looked for, so help works without installed data.
  if (options.Help) {
    std::fputs(engine::Usage(app).c_str(), stdout);
    // Standard output is buffered, so a failed write may not show until the flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
      return Fail(engine::kExitWriteFailed, "--help: standard output could not be written");
    return 0;
  }

  std::optional<GameClient::SceneName> startState;
  // The name is checked here although it is used only after the scene has loaded, so a misspelt
  // state ends the run before any data is read. A record can still fill startState further down.
  if (const std::optional<std::string> start = options.Value(START)) {
    startState = GameClient::GameClient::StateNamed(*start);
    if (!startState)
      return Fail(kExitBadOption, "--start: unknown state \"" + *start + "\" (one of " +
                                      GameClient::GameClient::StateNames() + ")");
  }

  std::optional<GameClient::CalendarDate> today;
  if (const std::optional<std::string> date = options.Value(DATE)) {
    today = GameClient::ParseCalendarDate(*date);
    if (!today)
      return Fail(kExitBadOption, "--date: \"" + *date + "\" is not a day written YYYY-MM-DD");
  }

  if (auto problem = engine::CheckOutputs(options)) return Fail(kExitBadOption, *problem);
  // A headless run opens no window, so it goes on without a display.
  if (!options.Headless) {
    if (auto problem = engine::CheckDisplay()) return Fail(engine::kExitNoDisplay, *problem);
  }

  std::filesystem::path dataFolder;
  // A folder given with --data is final: if it is missing the run ends and does not fall back on
  // FindDataFolder.
  if (options.DataFolder) {
    dataFolder = *options.DataFolder;
    // With an error code, is_directory answers false for a path it cannot examine; the other form
    // would throw, and no handler surrounds this code.
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder, error))
      return Fail(kExitBrokenInstallation,
                  "--data: the data folder " + dataFolder.string() + " is missing");
  } else if (auto found = engine::FindDataFolder(app.Command)) {
    dataFolder = *found;
  } else {
    return Fail(kExitBrokenInstallation,
                "the data folder is missing next to the binary (give --data DIR)");
  }

  std::string dataHash;
  try {
    // Ties records to the data they were made with: the hash goes into loading a replay, into
    // checking an input script and into the identity of this run.
    dataHash = engine::DataHash(dataFolder);
  } catch (const std::filesystem::filesystem_error& e) {
    return Fail(kExitBrokenInstallation, e.what());
  }
  engine::InputScript script;
  std::optional<std::uint64_t> recordedSeed;
  try {
    if (options.Replay && options.InputFile)
      return Fail(kExitBadOption, "--replay: a replay plays its own input; give no --input");
    if (options.Replay) {
      engine::Replay replay = engine::LoadReplay(*options.Replay, dataHash);
      script = std::move(replay.Script);
      recordedSeed = replay.Seed;
      // Repeating the replay's own seed is accepted: for a replay of seed 42, --seed 42 passes and
      // --seed 7 is refused. An --input script has no such test, and there --seed 7 overrides its
      // 42.
      if (options.Seed && *options.Seed != replay.Seed)
        return Fail(kExitBadOption,
                    "--seed: the replay plays its own seed, " + std::to_string(replay.Seed));
    } else if (options.InputFile) {
      script = engine::InputScript::Load(*options.InputFile);
      engine::CheckRecordData(script, *options.InputFile, dataHash);
      // May be empty, as a script need not carry a seed; the clock then supplies one unless --seed
      // was given.
      recordedSeed = script.Seed();
    }
  } catch (const engine::InputScriptError& e) {
    return Fail(kExitBadOption,
                std::string(options.Replay ? "--replay: " : "--input: ") + e.what());
  } catch (const engine::ReplayError& e) {
    return Fail(kExitBadOption,
                std::string(options.Replay ? "--replay: " : "--input: ") + e.what());
  }
  // Where a recorded run started is part of it: its replay starts there too.
  const auto recordedStart = script.AppOptions().find(START);
  if (recordedStart != script.AppOptions().end()) {
    // Giving the state that the record already names is allowed; only a different one is a
    // conflict.
    if (options.Value(START) && *options.Value(START) != recordedStart->second)
      return Fail(kExitBadOption, "--start: the record starts in " + recordedStart->second);
    startState = GameClient::GameClient::StateNamed(recordedStart->second);
    if (!startState)
      return Fail(kExitBadOption, std::string(options.Replay ? "--replay" : "--input") +
                                      ": the record starts in an unknown state \"" +
                                      recordedStart->second + "\"");
    // Written back as if it had been typed, so that the run identity below includes it and a
    // record made of this replay starts in the same state.
    options.Given[START] = recordedStart->second;
  }
  // So is the day it took for today: its replay plays the same daily run on any day.
  const auto recordedDate = script.AppOptions().find(DATE);
  if (recordedDate != script.AppOptions().end()) {
    const std::optional<GameClient::CalendarDate> day =
        GameClient::ParseCalendarDate(recordedDate->second);
    if (!day)
      return Fail(kExitBadOption, std::string(options.Replay ? "--replay" : "--input") +
                                      ": the record's day \"" + recordedDate->second +
                                      "\" is not a day written YYYY-MM-DD");
    // Compares the parsed days, where --start compares the text.
    if (today && !(*today == *day))
      return Fail(kExitBadOption, "--date: the record plays the day " + recordedDate->second);
    // From here the record's day stands for today, so the UTC date decides only when neither
    // --date nor the record gives a day.
    today = day;
  }
  // Fixed for the whole run, read once: a record keeps it.
  const GameClient::CalendarDate runDay = today.value_or(GameClient::TodayUtc());
  // Opened after the options and the record have been accepted, and before the runtime exists, so
  // a path that cannot be written still counts as a bad option.
  OutputFile& logFile = run->LogFile;
  OutputFile& traceFile = run->TraceFile;
  if (!logFile.Open(options.LogFile))
    return Fail(kExitBadOption, "--log: " + *options.LogFile + " cannot be written");
  if (!traceFile.Open(options.TraceFile))
    return Fail(kExitBadOption, "--trace: " + *options.TraceFile + " cannot be written");

  // A record plays the seed it was played with, unless told otherwise.
  const std::uint64_t seed = options.Seed.value_or(recordedSeed.value_or(ClockSeed()));
  // Built in place inside run, so the reference stays good for as long as run lives. Its seed is
  // the first one present of --seed, the record's and the clock's.
  engine::Runtime& runtime = run->Game.emplace(dataFolder, seed);
  // Set before the subsystems go in, so that what they log while being installed reaches the file.
  runtime.GetLog().SetStream(logFile.Stream());
  runtime.GetTrace().SetStream(traceFile.Stream());
  // Comes before the pilots and the later lookups of the input pump and the UI system, which find
  // only what the runtime already holds. A headless run gets no audio device.
  engine::InstallStandardSubsystems(
      runtime, options.Headless ? engine::AudioOutput::None : engine::AudioOutput::Device);
  runtime.AddSubsystem<engine::UserStorage>({}, engine::UserStorage::DefaultFolder(app.Command),
                                            runtime.GetLog());
  runtime.AddSubsystem<GameClient::PlayerSettings>({}, runtime);
  Voidrift::RegisterGameComponents(runtime.Registry());
  // One pilot at most is installed. The novice wins over the other two, and --autopilot together
  // with --autopilot-wander gives Wander.
  if (options.Has(AUTOPILOT_NOVICE)) {
    Autopilot::InstallNovicePilot(runtime, seed);
  } else if (options.Has(AUTOPILOT) || options.Has(AUTOPILOT_WANDER)) {
    Autopilot::InstallAutopilot(
        runtime, options.Has(AUTOPILOT_WANDER) ? Autopilot::Mode::Wander : Autopilot::Mode::Rescue);
  }

  // What is thrown from here on, while checking, loading or running, ends with the
  // broken-installation status.
  try {
    // Checks the first scene and also the templates the game names in code, so a broken one stops
    // start-up instead of turning up in the middle of play.
    engine::TemplateCheck check(runtime.Resources(), runtime.Registry());
    check.Check(kFirstScene);
    check.CheckAll(GameClient::GameTemplates());
    // Has its own handler because a press on an unknown button is a fault of the script and so a
    // bad option; the outer handlers do not catch InputScriptError. The handlers are asked for
    // after both checks have run.
    try {
      script.CheckPresses(check.ButtonHandlers());
    } catch (const engine::InputScriptError& e) {
      return Fail(kExitBadOption,
                  std::string(options.Replay ? "--replay: " : "--input: ") + e.what());
    }
    engine::InputPump* pump = runtime.Find<engine::InputPump>();
    // The script is moved away here; neither it nor the iterators into its options may be used
    // below.
    pump->SetScript(std::move(script));
    std::map<std::string, std::string> shaping;
    if (const std::optional<std::string> start = options.Value(START)) shaping[START] = *start;
    // Stored even when no --date was given, so a record made today replays the same day later. The
    // start state, by contrast, is stored only when one was chosen.
    shaping[DATE] = GameClient::FormatCalendarDate(runDay);
    pump->SetRunIdentity(seed, dataHash, shaping);
    // A run that draws needs its fonts: one that cannot be used ends start-up, not the first text.
    if (!options.Headless || !options.Screenshots.empty() || options.RenderAll)
      runtime.Find<engine::UiSystem>()->OpenFonts();
    runtime.LoadScene(kFirstScene);
    // Asked for after the scene has loaded, and null if there is no client; the values below are
    // set before the first frame runs.
    GameClient::GameClient* client = GameClient::GameClient::Instance();
    if (startState && client) client->StartState = *startState;
    if (client) {
      client->FixedToday = runDay;
      client->GhostOff = options.Has(NO_GHOST);
    }
    // Headless, the frames run inside this call and Finish() follows directly; in a window
    // Finish() is handed over to be called when the frames end.
    if (options.Headless) return Finish(*run, engine::RunHeadless(runtime, options));
    // Captures the shared pointer by value, which keeps the runtime and its files alive until the
    // callback is gone.
    const auto finish = [run](const engine::RunResult& result) { return Finish(*run, result); };
    return engine::RunWindowed(runtime, options, finish, run);
  } catch (const engine::TemplateError& e) {
    return Fail(kExitBrokenInstallation, e.what());
  } catch (const engine::ResourceError& e) {
    return Fail(kExitBrokenInstallation, e.what());
  } catch (const engine::FatalError& e) {
    return Fail(kExitBrokenInstallation, e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    return Fail(kExitBrokenInstallation, e.what());
  }
}
