#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

int MeasureWidth(TTF_Font& font, std::string_view text) {
  if (text.empty()) return 0;
  int width = 0;
  if (TTF_SizeUTF8(&font, std::string(text).c_str(), &width, nullptr) != 0) {
    throw std::runtime_error(std::string("cannot measure text: ") + TTF_GetError());
  }
  return width;
}

int AlignedOffset(int space, int extent, int alignment) {
  // alignment: 0 start, 1 middle, 2 end.
  return alignment == 0 ? 0 : alignment == 1 ? (space - extent) / 2 : space - extent;
}

// Copies a line's glyph coverage into the box, keeping the stronger coverage where lines overlap
// (tight line spacing) instead of blending colour into transparent black, which darkens edges.
void CopyCoverage(const SDL_Surface& line, SDL_Surface& box, glm::ivec2 at) {
  const int x0 = std::max(0, at.x);
  const int y0 = std::max(0, at.y);
  const int x1 = std::min(box.w, at.x + line.w);
  const int y1 = std::min(box.h, at.y + line.h);
  for (int y = y0; y < y1; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) +
                                                      (y - at.y) * line.pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(box.pixels) + y * box.pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 pixel = src[x - at.x];
      if ((pixel >> 24) > (dst[x] >> 24)) dst[x] = pixel;
    }
  }
}

std::uint32_t Pack(SDL_Color colour) {
  return (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
         (std::uint32_t{colour.b} << 8) | colour.a;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer& renderer, FontLibrary& fonts, int evictAfterFrames)
    : _renderer(renderer),
      _fonts(fonts),
      _evictAfterFrames(static_cast<std::uint64_t>(std::max(0, evictAfterFrames))) {}

TTF_Font& TextRenderer::FontFor(const TextStyle& style) {
  return style.FontFile.empty() ? _fonts.OpenDefault(style.PixelSize)
                                : _fonts.Open(style.FontFile, style.PixelSize);
}

TextBlock TextRenderer::Layout(std::string_view text, const TextStyle& style, int wrapWidth) {
  TTF_Font& font = FontFor(style);
  TextBlock block;
  block.Lines =
      WrapText(text, wrapWidth, [&font](std::string_view run) { return MeasureWidth(font, run); });
  // A negative or non-finite spacing from data would stack lines upwards or garble the block.
  const float spacing = std::isfinite(style.LineSpacing) ? std::max(0.0f, style.LineSpacing) : 1.0f;
  block.LineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(&font) * spacing));
  for (const std::string& line : block.Lines) {
    block.LineWidths.push_back(MeasureWidth(font, line));
    block.Size.x = std::max(block.Size.x, block.LineWidths.back());
  }
  block.Size.y =
      static_cast<int>(block.Lines.size() - 1) * block.LineHeight + TTF_FontHeight(&font);
  return block;
}

SDL_Texture* TextRenderer::Render(std::string_view text, const TextStyle& style,
                                  glm::ivec2 boxSize) {
  if (boxSize.x <= 0 || boxSize.y <= 0) return nullptr;
  TTF_Font& font = FontFor(style);
  Key key{std::string(text), style.FontFile.empty() ? _fonts.DefaultFontFile() : style.FontFile,
          style.PixelSize,   Pack(style.Colour),
          style.Horizontal,  style.Vertical,
          style.LineSpacing, style.Wrap,
          boxSize.x,         boxSize.y};
  if (auto found = _cache.find(key); found != _cache.end()) {
    found->second.LastUsedFrame = _frame;
    return found->second.Texture.get();
  }
  const TextBlock block = Layout(text, style, style.Wrap ? boxSize.x : 0);
  TexturePtr texture = Draw(block, font, style, boxSize);
  ++_drawCount;
  SDL_Texture* drawn = texture.get();
  _cache.emplace(std::move(key), Entry{std::move(texture), _frame});
  return drawn;
}

TexturePtr TextRenderer::Draw(const TextBlock& block, TTF_Font& font, const TextStyle& style,
                              glm::ivec2 boxSize) {
  SurfacePtr box(
      SDL_CreateRGBSurfaceWithFormat(0, boxSize.x, boxSize.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!box) throw std::runtime_error(std::string("cannot create text surface: ") + SDL_GetError());
  const SDL_Color opaque{style.Colour.r, style.Colour.g, style.Colour.b, 255};
  // Transparent pixels carry the text colour so filtering at glyph edges does not pull in black.
  SDL_FillRect(box.get(), nullptr, SDL_MapRGBA(box->format, opaque.r, opaque.g, opaque.b, 0));

  const int vertical = static_cast<int>(style.Vertical);
  const int horizontal = static_cast<int>(style.Horizontal);
  const int top = AlignedOffset(boxSize.y, block.Size.y, vertical);
  for (std::size_t i = 0; i < block.Lines.size(); ++i) {
    if (block.Lines[i].empty()) continue;
    SurfacePtr rendered(TTF_RenderUTF8_Blended(&font, block.Lines[i].c_str(), opaque));
    if (!rendered) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    SurfacePtr line(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!line) throw std::runtime_error(std::string("cannot convert text: ") + SDL_GetError());
    const glm::ivec2 at{AlignedOffset(boxSize.x, block.LineWidths[i], horizontal),
                        top + static_cast<int>(i) * block.LineHeight};
    SDL_LockSurface(box.get());
    SDL_LockSurface(line.get());
    CopyCoverage(*line, *box, at);
    SDL_UnlockSurface(line.get());
    SDL_UnlockSurface(box.get());
  }

  TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, box.get()));
  if (!texture)
    throw std::runtime_error(std::string("cannot create text texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture.get(), style.Colour.a);
  return texture;
}

void TextRenderer::EndFrame() {
  ++_frame;
  std::erase_if(_cache, [this](const auto& item) {
    return _frame - item.second.LastUsedFrame > _evictAfterFrames;
  });
}

}  // namespace engine
