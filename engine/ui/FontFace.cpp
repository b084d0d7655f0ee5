#include "engine/ui/FontFace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/ui/FontCheck.h"

namespace engine {
namespace {

// Far above any font the game ships; a file beyond it is refused before it is read.
constexpr off_t MAX_FONT_FILE = off_t{64} << 20;

// The whole file in one buffer, read straight into it; the reason in `error` when it cannot be.
std::optional<FontBuffer> ReadFontFile(const std::string& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  std::optional<FontBuffer> bytes;
  if (::fstat(fd, &status) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = "not a regular file";
  } else if (status.st_size > MAX_FONT_FILE) {
    error = "larger than 64 MiB";
  } else {
    bytes.emplace(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? std::strerror(errno) : "the file shrank while it was read";
        bytes.reset();
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

FontFace::FontFace(const std::string& file) : _file(file) {
  std::string error;
  std::optional<FontBuffer> bytes = ReadFontFile(file, error);
  if (!bytes) throw std::runtime_error("cannot open font " + file + ": " + error);
  _bytes = std::move(*bytes);
  Open();
}

FontFace::FontFace(const std::string& file, std::vector<std::uint8_t> bytes)
    : _file(file), _bytes(bytes.begin(), bytes.end()) {
  Open();
}

void FontFace::Open() {
  if (const std::optional<std::string> fault = FindFontFault(_bytes))
    throw std::runtime_error("cannot open font " + _file + ": " + *fault);
  if (!stbtt_InitFont(&_info, _bytes.data(), 0))
    throw std::runtime_error("cannot open font " + _file + ": not a TrueType font");
  // Kerning comes from the kern table, which is checked; GPOS is not, so it is never read.
  _info.gpos = 0;
}

int FontFace::GlyphIndex(char32_t character) const {
  const int index = stbtt_FindGlyphIndex(&_info, static_cast<int>(character));
  return index < _info.numGlyphs ? index : 0;
}

}  // namespace engine
