#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file in the same folder, which is
// renamed over the target only when every byte is written, so a full disk or a size limit never
// leaves a truncated file where the old one was.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class WriteOutcome { Written, Exists, Failed };

enum class WhenPresent {
  Replace,     // an existing file of that name is replaced
  KeepTheOld,  // an existing file is kept and the outcome is Exists
};

// The bytes of `file`; nothing when it cannot be opened or read to its end.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// On Failed, `error` says why (the caller names the file).
WriteOutcome WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                            WhenPresent present, std::string& error);

// A file written piece by piece as a run goes (the log, the trace), into a temporary file beside
// it that replaces it only when Finish() finds every byte written. Destroyed unfinished (the run
// failed) or failing to finish (a full disk, a size limit), it leaves the old file as it was and
// removes the temporary one. A device such as /dev/null is written directly.
class StreamedFile {
 public:
  StreamedFile() = default;
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;
  ~StreamedFile();

  // False, with the reason in `error`, when not even the temporary file can be made.
  bool Open(const std::filesystem::path& file, std::string& error);
  // Null once finished: whoever writes to it must let go of it then.
  std::FILE* Stream() { return _stream.get(); }
  // Flushes, closes and puts the file in place; false, with the reason, when any of it failed.
  bool Finish(std::string& error);

 private:
  std::filesystem::path _file;
  std::string _temporary;  // empty when writing straight to a device
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> _stream{nullptr, &std::fclose};
};

// Writes `line` and a line end and flushes them, so an abrupt end loses no line written before it.
// A failure stays on `file` (std::ferror), for whoever finishes it to report.
void WriteLine(std::FILE& file, std::string_view line);

// For a program that must end at once (_exit, where no destructor runs): removes the temporary
// files of every StreamedFile still open, leaving their old files as they were. Only unlinks.
void RemoveUnfinishedFiles();

// A write past the process's file-size limit then fails with an error instead of ending the
// program by a signal.
void ReportFileSizeLimitAsError();

}  // namespace engine
