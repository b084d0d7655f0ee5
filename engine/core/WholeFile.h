#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file in the same folder, which is
// renamed over the target only when every byte is written, so a full disk or a size limit never
// leaves a truncated file where the old one was.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class WriteOutcome { Written, Exists, Failed };

enum class WhenPresent {
  Replace,     // an existing file of that name is replaced
  KeepTheOld,  // an existing file is kept and the outcome is Exists
};

// On Failed, `error` says why (the caller names the file).
WriteOutcome WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                            WhenPresent present, std::string& error);

// A write past the process's file-size limit then fails with an error instead of ending the
// program by a signal.
void ReportFileSizeLimitAsError();

}  // namespace engine
