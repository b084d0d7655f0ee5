#include "engine/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace engine {

namespace {

std::string SystemError() {
  return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? SystemError() : "nothing could be written";
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new, empty file beside `file`, named after it and hidden; its name in `temporary`.
int CreateTemporary(const std::filesystem::path& file, std::string& temporary) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // Appended: GCC 12 at -O2 warns falsely (-Wrestrict) on a literal + a temporary string.
  temporary =
      (folder / std::string(".").append(file.filename().string()).append(".XXXXXX")).string();
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  temporary = name.data();
  // mkstemp makes the file private; an output is as readable as any file the user makes.
  if (fd >= 0) ::fchmod(fd, 0644);
  return fd;
}

// The temporary files of the streams being written now: an abrupt end removes them. Process-wide,
// as the end that needs them is.
std::vector<std::string>& UnfinishedFiles() {
  static std::vector<std::string> files;
  return files;
}

void ForgetUnfinished(const std::string& temporary) {
  std::erase(UnfinishedFiles(), temporary);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                           &std::fclose);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get()))
    bytes.append(buffer, got);
  if (std::ferror(in.get())) return std::nullopt;
  return bytes;
}

WriteOutcome WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                            WhenPresent present, std::string& error) {
  std::string temporary;
  const int fd = CreateTemporary(file, temporary);
  if (fd < 0) {
    error = SystemError();
    return WriteOutcome::Failed;
  }
  const bool written = WriteAll(fd, bytes, error);
  const bool closed = ::close(fd) == 0;
  if (written && !closed) error = SystemError();
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return WriteOutcome::Failed;
  }
  const std::string target = file.string();
  if (present == WhenPresent::Replace) {
    // A rename replaces the name itself: a link standing there is replaced, never followed.
    if (::rename(temporary.c_str(), target.c_str()) == 0) return WriteOutcome::Written;
    error = SystemError();
    ::unlink(temporary.c_str());
    return WriteOutcome::Failed;
  }
  // A hard link is made only where no file of that name exists, atomically.
  const int linked = ::link(temporary.c_str(), target.c_str());
  const int linkError = errno;
  ::unlink(temporary.c_str());
  if (linked == 0) return WriteOutcome::Written;
  if (linkError == EEXIST) return WriteOutcome::Exists;
  error = std::strerror(linkError);
  return WriteOutcome::Failed;
}

bool StreamedFile::Open(const std::filesystem::path& file, std::string& error) {
  _file = file;
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && S_ISCHR(status.st_mode)) {
    _stream.reset(std::fopen(file.c_str(), "ab"));
  } else {
    const int fd = CreateTemporary(file, _temporary);
    if (fd < 0) {
      error = SystemError();
      _temporary.clear();
      return false;
    }
    UnfinishedFiles().push_back(_temporary);
    _stream.reset(::fdopen(fd, "wb"));
    if (!_stream) ::close(fd);
  }
  if (!_stream) error = "cannot be opened";
  return _stream != nullptr;
}

bool StreamedFile::Finish(std::string& error) {
  bool written = _stream && std::fflush(_stream.get()) == 0 && !std::ferror(_stream.get());
  if (_stream && std::fclose(_stream.release()) != 0) written = false;
  if (!written) {
    error = "not every line could be written";
  } else if (_temporary.empty()) {
    return true;
  } else if (::rename(_temporary.c_str(), _file.c_str()) == 0) {
    ForgetUnfinished(_temporary);
    _temporary.clear();
    return true;
  } else {
    error = SystemError();
  }
  if (!_temporary.empty()) {
    ::unlink(_temporary.c_str());
    ForgetUnfinished(_temporary);
  }
  _temporary.clear();
  return false;
}

StreamedFile::~StreamedFile() {
  if (_temporary.empty()) return;
  ::unlink(_temporary.c_str());
  ForgetUnfinished(_temporary);
}

void WriteLine(std::FILE& file, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), &file);
  std::fputc('\n', &file);
  std::fflush(&file);
}

void RemoveUnfinishedFiles() {
  for (const std::string& temporary : UnfinishedFiles()) ::unlink(temporary.c_str());
}

void ReportFileSizeLimitAsError() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace engine
