// Finding a Hangul-capable font and keeping opened fonts by file and pixel size.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/SdlHandles.h"

namespace engine {

// The installed font file to draw the game's text with: NanumGothic or NanumBarunGothic when
// present (regular weight first), otherwise any font whose character set covers U+AC00.
// Throws std::runtime_error saying so when no installed font covers Hangul.
std::string FindHangulFontFile();

// Owns one SDL_ttf session (SDL_ttf counts them, so libraries may overlap or follow each other)
// and every font it opened; fonts close before the session ends.
class FontLibrary {
 public:
  // Throws std::runtime_error when SDL_ttf cannot start.
  FontLibrary();
  ~FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Found once per library, on first use; throws like FindHangulFontFile.
  const std::string& DefaultFontFile();
  // The font opened at that pixel size, opened on first request. Throws std::runtime_error
  // naming the file when it cannot be opened, std::invalid_argument for a size below 1.
  TTF_Font& Open(const std::string& file, int pixelSize);
  TTF_Font& OpenDefault(int pixelSize) { return Open(DefaultFontFile(), pixelSize); }

 private:
  class TtfSession {
   public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
  };

  // Declared first so it outlives the fonts below.
  TtfSession _session;
  std::optional<std::string> _defaultFontFile;
  std::map<std::pair<std::string, int>, FontPtr> _fonts;
};

}  // namespace engine
