// Laying out and drawing UTF-8 text into textures, keeping unchanged texts between frames.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string FontFile;  // empty: the font library's Hangul font
  int PixelSize = 24;
  SDL_Color Colour{255, 255, 255, 255};
  HorizontalAlign Horizontal = HorizontalAlign::Left;
  VerticalAlign Vertical = VerticalAlign::Top;
  float LineSpacing = 1.0f;  // of the font's own line distance; below 0 counts as 0
  bool Wrap = true;          // at the box width; otherwise lines run past the box and are cut
};

struct TextBlock {
  std::vector<std::string> Lines;
  std::vector<int> LineWidths;
  int LineHeight = 0;  // distance between the tops of two lines
  glm::ivec2 Size{0, 0};
};

// A drawn text: a texture of the part of its box that the glyphs ink, and where that part lies in
// the box. The rest of the box is clear and is not drawn at all.
struct TextTexture {
  TexturePtr Texture;
  SDL_Rect Part{0, 0, 0, 0};  // in the box's pixels, from its top-left
};

// Draws for one SDL_Renderer; destroy it before that renderer. Textures it returns stay valid
// until the text goes unused for `evictAfterFrames` calls of EndFrame.
class TextRenderer {
 public:
  TextRenderer(SDL_Renderer& renderer, FontLibrary& fonts, int evictAfterFrames = 120);

  // wrapWidth in pixels; 0 or less means lines break only at '\n'.
  TextBlock Layout(std::string_view text, const TextStyle& style, int wrapWidth);
  glm::ivec2 Measure(std::string_view text, const TextStyle& style, int wrapWidth) {
    return Layout(text, style, wrapWidth).Size;
  }

  // The text aligned inside a box of boxSize pixels, drawn only when none for the same text, style
  // and box is cached. nullptr for an empty box or a text that inks nothing.
  const TextTexture* Render(std::string_view text, const TextStyle& style, glm::ivec2 boxSize);

  // Ends a frame: forgets texts that have not been asked for in the last evictAfterFrames frames.
  void EndFrame();

  std::size_t CachedCount() const { return _cache.size(); }
  // How many textures were drawn in total; a cache hit does not count.
  std::size_t DrawCount() const { return _drawCount; }

 private:
  struct Key {
    std::string Text;
    std::string FontFile;
    int PixelSize;
    std::uint32_t Colour;
    HorizontalAlign Horizontal;
    VerticalAlign Vertical;
    float LineSpacing;
    bool Wrap;
    int BoxWidth;
    int BoxHeight;
    auto Tied() const {
      return std::tie(Text, FontFile, PixelSize, Colour, Horizontal, Vertical, LineSpacing, Wrap,
                      BoxWidth, BoxHeight);
    }
    // Spelled out: the browser toolchain's strings have no three-way comparison.
    bool operator<(const Key& other) const { return Tied() < other.Tied(); }
  };
  struct Entry {
    TextTexture Drawn;
    std::uint64_t LastUsedFrame;
  };

  Font& FontFor(const TextStyle& style);
  TextTexture Draw(const TextBlock& block, const Font& font, const TextStyle& style,
                   glm::ivec2 boxSize);

  SDL_Renderer& _renderer;
  FontLibrary& _fonts;
  std::uint64_t _evictAfterFrames;
  std::uint64_t _frame = 0;
  std::size_t _drawCount = 0;
  std::map<Key, Entry> _cache;
};

}  // namespace engine
