/*
 * Turns styled text into SDL textures and keeps them in a map keyed by the text, its whole style
 * and the box size. Render looks there first; on a miss Layout wraps and measures the text, Draw
 * rasterizes it into a texture, and the result is stored. Each use stamps the entry with a frame
 * counter that EndFrame advances before erasing stale entries, so EndFrame belongs once at the end
 * of each frame.
 */
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// With space 100 and extent 40 the offsets are 0, 30 and 60. An extent larger than the space gives
// a negative offset for middle and end: 130 in 100 gives -15 and -30, so the overflow is cut at
// both sides or at the start.
int AlignedOffset(int space, int extent, int alignment) {
  // alignment: 0 start, 1 middle, 2 end.
  return alignment == 0 ? 0 : alignment == 1 ? (space - extent) / 2 : space - extent;
}

std::uint32_t Pack(SDL_Color colour) {
  return (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
         (std::uint32_t{colour.b} << 8) | colour.a;
}

}  // namespace

// A negative limit becomes 0 before the unsigned cast, which would otherwise turn it into a huge
// number and keep textures practically forever.
TextRenderer::TextRenderer(SDL_Renderer& renderer, FontLibrary& fonts, int evictAfterFrames)
    : _renderer(renderer),
      _fonts(fonts),
      _evictAfterFrames(static_cast<std::uint64_t>(std::max(0, evictAfterFrames))) {}

Font& TextRenderer::FontFor(const TextStyle& style) {
  return style.FontFile.empty() ? _fonts.OpenDefault(style.PixelSize)
                                : _fonts.Open(style.FontFile, style.PixelSize);
}

TextBlock TextRenderer::Layout(std::string_view text, const TextStyle& style, int wrapWidth) {
  const Font& font = FontFor(style);
  TextBlock block;
  block.Lines =
      WrapText(text, wrapWidth, [&font](std::string_view run) { return font.MeasureWidth(run); });
  // A negative or non-finite spacing from data would stack lines upwards or garble the block.
  const float spacing = std::isfinite(style.LineSpacing) ? std::max(0.0f, style.LineSpacing) : 1.0f;
  // Rounded to whole pixels: a line skip of 30 at spacing 1.25 is 37.5 and becomes 38.
  block.LineHeight = static_cast<int>(std::lround(font.LineSkip() * spacing));
  for (const std::string& line : block.Lines) {
    block.LineWidths.push_back(font.MeasureWidth(line));
    block.Size.x = std::max(block.Size.x, block.LineWidths.back());
  }
  // The last line counts with the full font height, not the line distance: three lines at distance
  // 38 and height 28 take 2 * 38 + 28 = 104. WrapText returns at least one line, so the
  // subtraction cannot underflow.
  block.Size.y = static_cast<int>(block.Lines.size() - 1) * block.LineHeight + font.Height();
  return block;
}

SDL_Texture* TextRenderer::Render(std::string_view text, const TextStyle& style,
                                  glm::ivec2 boxSize) {
  if (boxSize.x <= 0 || boxSize.y <= 0) return nullptr;
  const Font& font = FontFor(style);
  // The default font's file name replaces an empty one, so both spellings share an entry and a
  // changed default is not served old textures.
  Key key{std::string(text), style.FontFile.empty() ? _fonts.DefaultFontFile() : style.FontFile,
          style.PixelSize,   Pack(style.Colour),
          style.Horizontal,  style.Vertical,
          style.LineSpacing, style.Wrap,
          boxSize.x,         boxSize.y};
  if (auto found = _cache.find(key); found != _cache.end()) {
    found->second.LastUsedFrame = _frame;
    return found->second.Texture.get();
  }
  // Width 0 tells WrapText not to wrap.
  const TextBlock block = Layout(text, style, style.Wrap ? boxSize.x : 0);
  TexturePtr texture = Draw(block, font, style, boxSize);
  ++_drawCount;
  SDL_Texture* drawn = texture.get();
  // Stored only once Draw has succeeded; if it throws, the cache and draw count stay unchanged and
  // the next call tries again.
  _cache.emplace(std::move(key), Entry{std::move(texture), _frame});
  return drawn;
}

TexturePtr TextRenderer::Draw(const TextBlock& block, const Font& font, const TextStyle& style,
                              glm::ivec2 boxSize) {
  CoveragePlane coverage;
  coverage.Size = boxSize;
  coverage.Values.assign(static_cast<std::size_t>(boxSize.x) * static_cast<std::size_t>(boxSize.y),
                         0);
  const int vertical = static_cast<int>(style.Vertical);
  const int horizontal = static_cast<int>(style.Horizontal);
  const int top = AlignedOffset(boxSize.y, block.Size.y, vertical);
  for (std::size_t i = 0; i < block.Lines.size(); ++i) {
    // Skipped lines still count in i, so blank lines keep their height.
    if (block.Lines[i].empty()) continue;
    const glm::ivec2 at{AlignedOffset(boxSize.x, block.LineWidths[i], horizontal),
                        top + static_cast<int>(i) * block.LineHeight};
    font.DrawLine(block.Lines[i], coverage, at);
  }

  SurfacePtr box(
      SDL_CreateRGBSurfaceWithFormat(0, boxSize.x, boxSize.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!box) throw std::runtime_error(std::string("cannot create text surface: ") + SDL_GetError());
  // Transparent pixels carry the text colour so filtering at glyph edges does not pull in black.
  const Uint32 colour =
      (Uint32{style.Colour.r} << 16) | (Uint32{style.Colour.g} << 8) | Uint32{style.Colour.b};
  SDL_LockSurface(box.get());
  for (int y = 0; y < boxSize.y; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond the width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(box->pixels) + y * box->pitch);
    const std::uint8_t* values = coverage.Values.data() + static_cast<std::size_t>(y) * boxSize.x;
    for (int x = 0; x < boxSize.x; ++x) row[x] = (Uint32{values[x]} << 24) | colour;
  }
  SDL_UnlockSurface(box.get());

  TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, box.get()));
  if (!texture)
    throw std::runtime_error(std::string("cannot create text texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // The pixels' alpha already holds glyph coverage, so the style's alpha is applied as a
  // multiplier when the texture is drawn.
  SDL_SetTextureAlphaMod(texture.get(), style.Colour.a);
  return texture;
}

void TextRenderer::EndFrame() {
  ++_frame;
  std::erase_if(_cache, [this](const auto& item) {
    // With a limit of 120, a text last used in frame 5 survives until the counter reaches 126.
    return _frame - item.second.LastUsedFrame > _evictAfterFrames;
  });
}

}  // namespace engine
