#include "engine/ui/WidgetPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {
namespace {

// Bounds what data can ask of the renderer: textures beyond this are refused by most GPUs.
constexpr int kMaxTexturePixels = 4096;

SDL_Color ToSdlColor(const glm::vec4& colour) {
  auto channel = [](float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

int PixelExtent(float length) {
  // Rounding a non-finite float to an integer has no usable result. Capping comes before rounding,
  // so 5000 gives 4096, while 0.4 gives 0.
  if (!std::isfinite(length)) return 0;
  return static_cast<int>(std::lround(std::min(length, static_cast<float>(kMaxTexturePixels))));
}

// The quad's width and height on screen, rotation and scale included.
glm::ivec2 PixelSize(const PixelQuad& quad) {
  // Corner 0 is bottom-left, so corner 1 gives the width and corner 3 the height, even when the
  // quad is turned.
  return {PixelExtent(glm::length(quad[1] - quad[0])), PixelExtent(glm::length(quad[3] - quad[0]))};
}

}  // namespace

void WidgetPainter::DrawImage(const Image& image, const UiElement& element) {
  // Blended at alpha 0 it would change no pixel (a full-screen fade at rest covers the screen).
  const SDL_Color colour = ToSdlColor(image.Color);
  if (colour.a == 0) return;
  const PixelQuad quad = ToPixelQuad(element.Rect, element.Scaler);
  const glm::ivec2 size = PixelSize(quad);
  if (size.x < 1 || size.y < 1) return;
  SDL_Texture* texture = nullptr;
  if (const Picture* picture = image.GetPicture().Get()) texture = &_pictures.Get(*picture, size);
  engine::DrawImage(_renderer, texture, quad, colour, image.FillAmount);
}

void WidgetPainter::DrawText(const Text& text, const UiElement& element) {
  const SDL_Color colour = ToSdlColor(text.Color);
  if (text.Text.empty() || colour.a == 0 || !(element.Rect.Size.y > 0.0f)) return;
  const PixelQuad quad = ToPixelQuad(element.Rect, element.Scaler);
  const glm::ivec2 box = PixelSize(quad);
  if (box.x < 1 || box.y < 1) return;
  TextStyle style;
  style.PixelSize = TextPixelSize(text.FontSize, quad, element.Rect);
  // Drawn white and tinted, so a colour fade does not redraw the text every frame.
  style.Colour = kWhite;
  style.Horizontal = text.Alignment.Horizontal;
  style.Vertical = text.Alignment.Vertical;
  style.LineSpacing = text.LineSpacing;
  style.Wrap = text.Wrap;
  TextRenderer& texts = Texts();
  if (text.Bold) style.FontFile = _fonts.BoldFontFile();
  if (const TextTexture* drawn = texts.Render(text.Text, style, box))
    DrawTexture(_renderer, *drawn->Texture, PartOfQuad(quad, box, drawn->Part), colour);
}

void WidgetPainter::EndFrame() {
  if (_texts) _texts->EndFrame();
}

TextRenderer& WidgetPainter::Texts() {
  if (!_texts) _texts = std::make_unique<TextRenderer>(_renderer, _fonts);
  return *_texts;
}

}  // namespace engine
