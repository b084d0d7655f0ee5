/*
 * Hands out fonts through caches filled on first use: the default and bold paths, one checked face
 * per file, and one font per file and pixel size. Open gets its face through Face, so several
 * sizes of a file share its bytes. A std::runtime_error from the search or from loading a face is
 * kept as its message and thrown again on later requests.
 */
#include "engine/ui/FontLibrary.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/platform/SystemFont.h"

namespace engine {

const std::string& FontLibrary::DefaultFontFile() {
  if (_lookupFailure) throw std::runtime_error(*_lookupFailure);
  if (!_defaultFontFile) {
    try {
      _defaultFontFile = FindHangulFontFile(_dataFolder);
    } catch (const std::runtime_error& e) {
      _lookupFailure = e.what();
      throw;
    }
  }
  return *_defaultFontFile;
}

const std::string& FontLibrary::BoldFontFile() {
  if (!_boldFontFile) {
    const std::filesystem::path regular = DefaultFontFile();
    const std::filesystem::path bold =
        regular.parent_path() / (regular.stem().string() + "Bold" + regular.extension().string());
    // symlink_status does not follow a link, so a dangling one counts as present and fails on
    // opening.
    std::error_code error;
    _boldFontFile = std::filesystem::exists(std::filesystem::symlink_status(bold, error))
                        ? bold.string()
                        : regular.string();
  }
  return *_boldFontFile;
}

const std::shared_ptr<const FontFace>& FontLibrary::Face(const std::string& file) {
  if (auto failed = _failures.find(file); failed != _failures.end())
    throw std::runtime_error(failed->second);
  std::shared_ptr<const FontFace>& face = _faces[file];
  if (!face) {
    try {
      face = std::make_shared<const FontFace>(file);
    } catch (const std::runtime_error& e) {
      // The look-up above already inserted an empty entry. Erasing it ends the life of `face`,
      // which must not be used from here on.
      _faces.erase(file);
      _failures.emplace(file, e.what());
      throw;
    }
  }
  return face;
}

Font& FontLibrary::Open(const std::string& file, int pixelSize) {
  if (pixelSize < 1) {
    throw std::invalid_argument("font size must be at least 1 pixel, got " +
                                std::to_string(pixelSize) + " for " + file);
  }
  auto key = std::make_pair(file, pixelSize);
  if (auto found = _fonts.find(key); found != _fonts.end()) return *found->second;
  auto font = std::make_unique<Font>(Face(file), pixelSize);
  // The Font sits behind a unique_ptr, so this reference survives the move into the map.
  Font& opened = *font;
  _fonts.emplace(std::move(key), std::move(font));
  return opened;
}

void FontLibrary::OpenFaces() {
  Face(DefaultFontFile());
  Face(BoldFontFile());
}

}  // namespace engine
