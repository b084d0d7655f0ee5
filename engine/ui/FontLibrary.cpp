/*
 * Resolves font files and hands out opened fonts, doing the work on first request and keeping the
 * result. Open uses two caches: faces keyed by file and fonts keyed by file and pixel size, so a
 * second size of a file reuses its face.
 */
#include "engine/ui/FontLibrary.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/platform/SystemFont.h"

namespace engine {

const std::string& FontLibrary::DefaultFontFile() {
  if (!_defaultFontFile) _defaultFontFile = FindHangulFontFile();
  return *_defaultFontFile;
}

const std::string& FontLibrary::BoldFontFile() {
  if (!_boldFontFile) {
    const std::filesystem::path regular = DefaultFontFile();
    const std::filesystem::path bold =
        regular.parent_path() / (regular.stem().string() + "Bold" + regular.extension().string());
    // With an error_code, a failed lookup gives false instead of throwing, so the regular file is
    // used.
    std::error_code error;
    _boldFontFile =
        std::filesystem::is_regular_file(bold, error) ? bold.string() : regular.string();
  }
  return *_boldFontFile;
}

Font& FontLibrary::Open(const std::string& file, int pixelSize) {
  if (pixelSize < 1) {
    throw std::invalid_argument("font size must be at least 1 pixel, got " +
                                std::to_string(pixelSize) + " for " + file);
  }
  auto key = std::make_pair(file, pixelSize);
  if (auto found = _fonts.find(key); found != _fonts.end()) return *found->second;
  // For a new file this inserts an empty slot, which a failed load erases again before rethrowing.
  std::shared_ptr<const FontFace>& face = _faces[file];
  if (!face) {
    try {
      face = std::make_shared<const FontFace>(file);
    } catch (...) {
      _faces.erase(file);
      throw;
    }
  }
  auto font = std::make_unique<Font>(face, pixelSize);
  Font& opened = *font;
  _fonts.emplace(std::move(key), std::move(font));
  return opened;
}

}  // namespace engine
