// Keeping opened fonts by file and pixel size; each file is read and checked once for all its
// sizes, and a font that could not be opened is not tried again.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/Font.h"

namespace engine {

class FontLibrary {
 public:
  // `dataFolder` is the first place the game's font is looked for (FindHangulFontFile).
  explicit FontLibrary(std::filesystem::path dataFolder = {})
      : _dataFolder(std::move(dataFolder)) {}
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The platform's Hangul font (FindHangulFontFile), found once per library on first use.
  const std::string& DefaultFontFile();
  // The heavier weight beside it ("NanumGothic.ttf" -> "NanumGothicBold.ttf") when that file is
  // there, otherwise the default font itself.
  const std::string& BoldFontFile();
  // The font at that pixel size, opened on first request. Throws std::runtime_error naming the
  // file when it cannot be opened (again, without trying, on every later request),
  // std::invalid_argument for a size below 1.
  Font& Open(const std::string& file, int pixelSize);
  Font& OpenDefault(int pixelSize) { return Open(DefaultFontFile(), pixelSize); }
  // Finds, reads and checks the default and bold fonts now, so that one that cannot be used is
  // known before the first frame; throws std::runtime_error naming it.
  void OpenFaces();

 private:
  const std::shared_ptr<const FontFace>& Face(const std::string& file);

  std::filesystem::path _dataFolder;
  std::optional<std::string> _defaultFontFile;
  std::optional<std::string> _lookupFailure;
  std::optional<std::string> _boldFontFile;
  std::map<std::string, std::shared_ptr<const FontFace>> _faces;
  std::map<std::string, std::string> _failures;  // by file: why it could not be opened
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> _fonts;
};

}  // namespace engine
