#include "engine/platform/UserStorage.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#endif

namespace engine {

namespace {

// Record names become file names: plain words only, so none can leave the folder.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

#ifdef __EMSCRIPTEN__

// Local storage can be switched off or full; either way the record is simply not there.
EM_JS(char*, engine_storage_get, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    // "==", not "===": C++ formatting splits "===" into "== =", which the browser cannot read.
    if (value == null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, engine_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace {

std::string KeyOf(const std::filesystem::path& folder, const std::string& name) {
  return folder.generic_string() + "/" + name;
}

}  // namespace

std::string UserStorage::Where(const std::string& name) const {
  return "the browser's local storage, key " + KeyOf(_folder, name);
}

std::optional<std::string> UserStorage::Read(const std::string& name) const {
  if (_folder.empty() || !IsPlainName(name)) return std::nullopt;
  const std::string key = KeyOf(_folder, name);
  char* value = engine_storage_get(key.c_str());
  if (!value) return std::nullopt;
  std::string text(value);
  std::free(value);
  if (text.size() > MAX_RECORD_BYTES) {
    _log.Write("user storage: " + key + " is larger than " + std::to_string(MAX_RECORD_BYTES) +
               " bytes; it counts as no record");
    return std::nullopt;
  }
  return text;
}

bool UserStorage::Write(const std::string& name, const std::string& text) {
  if (_folder.empty() || !IsPlainName(name)) return false;
  const std::string key = KeyOf(_folder, name);
  if (engine_storage_set(key.c_str(), text.c_str())) return true;
  _log.Write("user storage: the browser refused to keep " + key);
  return false;
}

// One page runs the game at a time on its own thread: nothing can come between read and write.
bool UserStorage::Update(const std::string& name, const Decision& decide) {
  if (!IsPlainName(name)) return false;
  const std::optional<std::string> text = decide(Read(name));
  return text && Write(name, *text);
}

#else

namespace {

namespace fs = std::filesystem;

// Holds an exclusive lock on the records' folder while it lives; other games' storage waits for
// it. Where the file system has no locks the write is still whole, only unguarded.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : _fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (_fd < 0) return;
    while (::flock(_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (_fd >= 0) ::close(_fd);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int _fd;
};

std::string TemporaryPrefix(const std::string& name) {
  return "." + name + ".tmp.";
}

// Every writer holds the folder's lock, so a temporary file of this record found while holding
// it was left by a game killed before its rename.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().starts_with(prefix)) {
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
  }
}

// Writes the whole text to a new file of a unique name and flushes it to the disk, so a crash
// before the rename leaves the old record, never half of a new one.
bool WriteNewFile(const fs::path& folder, const std::string& name, const std::string& text,
                  fs::path& temporary, std::string& error) {
  std::string pattern = (folder / (TemporaryPrefix(name) + "XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary = pattern;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// Puts `text` in place of the record; the caller holds the folder's lock.
bool Replace(const fs::path& folder, const std::string& name, const std::string& text, Log& log) {
  const fs::path path = folder / name;
  fs::path temporary;
  std::string problem;
  std::error_code error;
  if (!WriteNewFile(folder, name, text, temporary, problem)) {
    if (!temporary.empty()) fs::remove(temporary, error);
    log.Write("user storage: a new " + path.string() + " cannot be written: " + problem);
    return false;
  }
  fs::rename(temporary, path, error);
  if (error) {
    const std::string why = error.message();
    fs::remove(temporary, error);
    log.Write("user storage: " + path.string() + " cannot be replaced: " + why);
    return false;
  }
  return true;
}

// Runs `keep` with the folder made and locked and this record's stale temporary files gone.
bool WithFolderLocked(const fs::path& folder, const std::string& name, Log& log,
                      const std::function<bool()>& keep) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    log.Write("user storage: " + folder.string() + " cannot be made: " + error.message());
    return false;
  }
  const FolderLock lock(folder);
  RemoveStaleTemporaries(folder, name);
  return keep();
}

// Why a record is no record, or nothing when it is a plain small file.
std::optional<std::string> Unusable(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return "is not a regular file";
  if (static_cast<std::uintmax_t>(status.st_size) > UserStorage::MAX_RECORD_BYTES)
    return "is larger than " + std::to_string(UserStorage::MAX_RECORD_BYTES) + " bytes";
  return std::nullopt;
}

}  // namespace

std::string UserStorage::Where(const std::string& name) const {
  return (_folder / name).string();
}

std::optional<std::string> UserStorage::Read(const std::string& name) const {
  if (_folder.empty() || !IsPlainName(name)) return std::nullopt;
  const fs::path path = _folder / name;
  const auto noRecord = [&](const std::string& why) -> std::optional<std::string> {
    _log.Write("user storage: " + path.string() + " " + why + "; it counts as no record");
    return std::nullopt;
  };
  // Not blocking: a pipe opens at once and is then refused as not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    return noRecord(errno == ELOOP ? "is a symbolic link"
                                   : std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const std::string why = std::string("cannot be examined: ") + std::strerror(errno);
    ::close(fd);
    return noRecord(why);
  }
  if (const std::optional<std::string> why = Unusable(status)) {
    ::close(fd);
    return noRecord(*why);
  }
  // One byte more than allowed, to notice a file that grew since it was examined.
  std::string text(MAX_RECORD_BYTES + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return noRecord(why);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > MAX_RECORD_BYTES)
    return noRecord("is larger than " + std::to_string(MAX_RECORD_BYTES) + " bytes");
  text.resize(got);
  return text;
}

bool UserStorage::Write(const std::string& name, const std::string& text) {
  if (_folder.empty() || !IsPlainName(name)) return false;
  return WithFolderLocked(_folder, name, _log, [&] { return Replace(_folder, name, text, _log); });
}

bool UserStorage::Update(const std::string& name, const Decision& decide) {
  if (_folder.empty() || !IsPlainName(name)) return false;
  return WithFolderLocked(_folder, name, _log, [&] {
    const std::optional<std::string> text = decide(Read(name));
    return text && Replace(_folder, name, *text, _log);
  });
}

#endif

UserStorage::UserStorage(std::filesystem::path folder, Log& log)
    : _folder(std::move(folder)), _log(log) {}

#ifdef __EMSCRIPTEN__

std::filesystem::path UserStorage::DefaultFolder(const std::string& app) {
  return app;
}

#else

std::filesystem::path UserStorage::DefaultFolder(const std::string& app) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && std::filesystem::path(dataHome).is_absolute())
    return std::filesystem::path(dataHome) / app;
  const char* home = std::getenv("HOME");
  if (home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / app;
  return {};
}

#endif

}  // namespace engine
