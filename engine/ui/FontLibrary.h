// Keeping opened fonts by file and pixel size; each file is read once for all its sizes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/Font.h"

namespace engine {

class FontLibrary {
 public:
  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The platform's Hangul font (FindHangulFontFile), found once per library on first use.
  const std::string& DefaultFontFile();
  // The heavier weight beside it ("NanumGothic.ttf" -> "NanumGothicBold.ttf") when that file is
  // there, otherwise the default font itself.
  const std::string& BoldFontFile();
  // The font at that pixel size, opened on first request. Throws std::runtime_error naming the
  // file when it cannot be opened, std::invalid_argument for a size below 1.
  Font& Open(const std::string& file, int pixelSize);
  Font& OpenDefault(int pixelSize) { return Open(DefaultFontFile(), pixelSize); }

 private:
  std::optional<std::string> _defaultFontFile;
  std::optional<std::string> _boldFontFile;
  std::map<std::string, std::shared_ptr<const FontFace>> _faces;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> _fonts;
};

}  // namespace engine
