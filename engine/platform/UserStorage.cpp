#include "engine/platform/UserStorage.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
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

std::optional<std::string> UserStorage::Read(const std::string& name) const {
  if (_folder.empty() || !IsPlainName(name)) return std::nullopt;
  const std::string key = _folder.generic_string() + "/" + name;
  char* value = engine_storage_get(key.c_str());
  if (!value) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

bool UserStorage::Write(const std::string& name, const std::string& text) {
  if (_folder.empty() || !IsPlainName(name)) return false;
  const std::string key = _folder.generic_string() + "/" + name;
  if (engine_storage_set(key.c_str(), text.c_str())) return true;
  _log.Write("user storage: the browser refused to keep " + key);
  return false;
}

#else

namespace {

// Writes the whole text to a new file and flushes it to the disk before it is renamed over the
// record, so a crash leaves the old record or the new one, never half of one.
bool WriteNewFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> UserStorage::Read(const std::string& name) const {
  if (_folder.empty() || !IsPlainName(name)) return std::nullopt;
  const std::filesystem::path path = _folder / name;
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    _log.Write("user storage: " + path.string() + " cannot be read");
    return std::nullopt;
  }
  return text.str();
}

bool UserStorage::Write(const std::string& name, const std::string& text) {
  if (_folder.empty() || !IsPlainName(name)) return false;
  const std::filesystem::path path = _folder / name;
  std::error_code error;
  std::filesystem::create_directories(_folder, error);
  if (error) {
    _log.Write("user storage: " + _folder.string() + " cannot be made: " + error.message());
    return false;
  }
  // Named after the process, so two games finishing at once never share a temporary file.
  const std::filesystem::path temporary =
      _folder / ("." + name + ".tmp." + std::to_string(::getpid()));
  std::string problem;
  if (!WriteNewFile(temporary, text, problem)) {
    std::filesystem::remove(temporary, error);
    _log.Write("user storage: " + temporary.string() + " cannot be written: " + problem);
    return false;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    const std::string why = error.message();
    std::filesystem::remove(temporary, error);
    _log.Write("user storage: " + path.string() + " cannot be replaced: " + why);
    return false;
  }
  return true;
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
