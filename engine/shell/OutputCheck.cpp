/*
 * Refuses a run whose outputs cannot work, before anything is written. Frame numbers are compared
 * with the run's last frame first; then the named files are gathered into one list, each is
 * checked for its place on disk, and each is compared with the later ones and with the input
 * files. The first problem found is returned as text, and later ones are not looked for.
 */
#include "engine/shell/OutputCheck.h"

#include <filesystem>
#include <vector>

#include "engine/shell/RunLoop.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct Named {
  std::string Option;
  std::string File;
  bool Streamed;  // written as the run goes (log, trace), not whole at one frame
};

std::vector<Named> Outputs(const Options& options) {
  std::vector<Named> outputs;
  // A log or trace named "-" is left out of the list, so it gets no check as a file.
  if (options.LogFile && *options.LogFile != "-")
    outputs.push_back({"--log", *options.LogFile, true});
  if (options.TraceFile && *options.TraceFile != "-")
    outputs.push_back({"--trace", *options.TraceFile, true});
  if (options.RecordFile) outputs.push_back({"--record", *options.RecordFile, false});
  for (const FrameFile& dump : options.Dumps) outputs.push_back({"--dump", dump.File, false});
  for (const FrameFile& shot : options.Screenshots)
    outputs.push_back({"--screenshot", shot.File, false});
  return outputs;
}

std::optional<std::string> CheckPlace(const Named& output) {
  const std::string named = output.Option + ": " + output.File;
  std::error_code error;
  // symlink_status looks at the link itself instead of its target, so a link that points nowhere
  // is caught too.
  const fs::file_status link = fs::symlink_status(output.File, error);
  if (fs::is_symlink(link)) return named + " is a symbolic link; outputs do not follow links";
  // A name that does not exist yet passes. A character device such as /dev/null passes only for
  // the log and trace; a dump sent there is refused.
  if (fs::exists(link) && !fs::is_regular_file(link) &&
      !(output.Streamed && fs::is_character_file(link)))
    return named + " is not a regular file";
  // A bare file name has an empty parent path, which means the current folder, so there is nothing
  // to look for.
  const fs::path folder = fs::path(output.File).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error))
    return named + ": the folder " + folder.string() + " does not exist";
  return std::nullopt;
}

// Two names for one file: the same path once resolved, or two links to one file. Devices such as
// /dev/null take any number of writers.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::is_character_file(a, error) && fs::is_character_file(b, error)) return false;
  // This recognises hard links, but needs files that exist; outputs often do not yet, so the
  // resolved paths are compared next. That way out/a.json and out/../out/a.json match before
  // either is made.
  if (fs::equivalent(a, b, error)) return true;
  const fs::path left = fs::weakly_canonical(a, error);
  if (error) return false;
  const fs::path right = fs::weakly_canonical(b, error);
  return !error && left == right;
}

// Empty means the run has no known end, as in a window without --frames, and then a frame number
// of any size is accepted. A headless run without --frames ends at 60 * 60 * 15 = 54000, so a dump
// at frame 54001 is refused.
std::optional<std::uint64_t> LastFrame(const Options& options) {
  if (options.Frames) return options.Frames;
  if (options.Headless) return kHeadlessFrameCap;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckOutputs(const Options& options) {
  const std::optional<std::uint64_t> last = LastFrame(options);
  for (const auto& [option, files] :
       {std::pair{"--dump", &options.Dumps}, std::pair{"--screenshot", &options.Screenshots}}) {
    for (const FrameFile& file : *files) {
      if (last && file.Frame > *last)
        return std::string(option) + ": frame " + std::to_string(file.Frame) +
               " is after the last frame of the run, " + std::to_string(*last);
    }
  }
  const std::vector<Named> outputs = Outputs(options);
  for (const Named& output : outputs) {
    if (auto problem = CheckPlace(output)) return problem;
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Starting at i + 1 compares each pair once and keeps an output from being compared with
    // itself.
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (SameFile(outputs[i].File, outputs[j].File))
        return outputs[j].Option + ": " + outputs[j].File + " is the file " + outputs[i].Option +
               " writes too";
    }
    if (options.InputFile && SameFile(outputs[i].File, *options.InputFile))
      return outputs[i].Option + ": " + outputs[i].File + " is the --input script";
    if (options.Replay && SameFile(outputs[i].File, *options.Replay))
      return outputs[i].Option + ": " + outputs[i].File + " is the --replay file";
  }
  return std::nullopt;
}

}  // namespace engine
