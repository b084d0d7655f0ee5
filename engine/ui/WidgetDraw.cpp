#include "engine/ui/WidgetDraw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// SDL's software renderer blits two triangles as one rectangle only when they come as top-left,
// top-right, bottom-right, bottom-left (indices 0 1 2, 0 2 3); any other order takes its per-pixel
// triangle path, many times slower. An upright quad is sent so, exact and without seams in large
// text; a turned quad goes as four triangles around its centre, or a quarter turn would lose its
// orientation in the blit.
constexpr std::array<int, 6> kUprightIndices{0, 1, 2, 0, 2, 3};
constexpr std::array<int, 12> kTurnedIndices{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};

// Corners come bottom-left, bottom-right, top-right, top-left as the rect gives them, pixel y
// growing downwards.
bool IsUpright(const std::array<SDL_Vertex, 4>& corners) {
  constexpr float kPixel = 1e-3f;
  auto same = [](float a, float b) { return std::abs(a - b) < kPixel; };
  const SDL_FPoint bl = corners[0].position, br = corners[1].position, tr = corners[2].position,
                   tl = corners[3].position;
  return same(bl.y, br.y) && same(tl.y, tr.y) && same(bl.x, tl.x) && same(br.x, tr.x) &&
         br.x > bl.x && bl.y > tl.y;
}

// Top-left, top-right, bottom-right, bottom-left: the order of SDL's rectangle fast path.
std::array<SDL_Vertex, 4> FromTopLeft(const std::array<SDL_Vertex, 4>& corners) {
  return {corners[3], corners[2], corners[1], corners[0]};
}

SDL_Vertex Vertex(glm::vec2 position, SDL_Color colour, glm::vec2 uv) {
  return SDL_Vertex{{position.x, position.y}, colour, {uv.x, uv.y}};
}

std::array<SDL_Vertex, 5> WithCentre(const std::array<SDL_Vertex, 4>& corners) {
  SDL_Vertex centre = corners[0];
  centre.position = {0.0f, 0.0f};
  centre.tex_coord = {0.0f, 0.0f};
  for (const SDL_Vertex& corner : corners) {
    centre.position.x += corner.position.x / 4.0f;
    centre.position.y += corner.position.y / 4.0f;
    centre.tex_coord.x += corner.tex_coord.x / 4.0f;
    centre.tex_coord.y += corner.tex_coord.y / 4.0f;
  }
  return {corners[0], corners[1], corners[2], corners[3], centre};
}

void DrawGeometry(SDL_Renderer& renderer, SDL_Texture* texture,
                  const std::array<SDL_Vertex, 4>& corners) {
  const bool upright = IsUpright(corners);
  const std::array<SDL_Vertex, 5> vertices = WithCentre(upright ? FromTopLeft(corners) : corners);
  const int* indices = upright ? kUprightIndices.data() : kTurnedIndices.data();
  const int count = static_cast<int>(upright ? kUprightIndices.size() : kTurnedIndices.size());
  if (SDL_RenderGeometry(&renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                         indices, count) != 0) {
    throw std::runtime_error(std::string("cannot draw UI quad: ") + SDL_GetError());
  }
}

// Untextured geometry follows the renderer's draw blend mode; UI colours are translucent.
void DrawBlended(SDL_Renderer& renderer, SDL_Texture* texture,
                 const std::array<SDL_Vertex, 4>& vertices) {
  if (texture) return DrawGeometry(renderer, texture, vertices);
  SDL_BlendMode previous = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(&renderer, &previous);
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  DrawGeometry(renderer, nullptr, vertices);
  SDL_SetRenderDrawBlendMode(&renderer, previous);
}

}  // namespace

PixelQuad ToPixelQuad(const ResolvedRect& rect, const CanvasScaler& canvas) {
  const std::array<glm::vec2, 4> corners = rect.CanvasCorners();
  PixelQuad quad;
  std::transform(corners.begin(), corners.end(), quad.begin(),
                 [&canvas](glm::vec2 corner) { return canvas.UnitToPixel(corner); });
  return quad;
}

int TextPixelSize(int fontSize, const PixelQuad& quad, const ResolvedRect& rect) {
  // Bounds what data can ask of the font rasteriser.
  constexpr int kMaxFontPixels = 512;
  if (!(rect.Size.y > 0.0f)) return 1;
  const float pixelsPerUnit = glm::length(quad[3] - quad[0]) / rect.Size.y;
  const float pixels = static_cast<float>(fontSize) * pixelsPerUnit;
  if (!std::isfinite(pixels)) return 1;
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxFontPixels);
}

glm::vec4 PixelBounds(const PixelQuad& quad) {
  glm::vec2 low = quad[0], high = quad[0];
  for (const glm::vec2& corner : quad) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return {low, high - low};
}

PixelQuad PartOfQuad(const PixelQuad& quad, glm::ivec2 box, const SDL_Rect& part) {
  const auto& [bottomLeft, bottomRight, topRight, topLeft] = quad;
  const glm::vec2 across = (topRight - topLeft) / static_cast<float>(box.x);
  const glm::vec2 down = (bottomLeft - topLeft) / static_cast<float>(box.y);
  const glm::vec2 start =
      topLeft + across * static_cast<float>(part.x) + down * static_cast<float>(part.y);
  const glm::vec2 wide = across * static_cast<float>(part.w);
  const glm::vec2 high = down * static_cast<float>(part.h);
  return {start + high, start + high + wide, start + wide, start};
}

void FillQuad(SDL_Renderer& renderer, const PixelQuad& quad, SDL_Color colour) {
  DrawImage(renderer, nullptr, quad, colour, 1.0f);
}

void DrawTexture(SDL_Renderer& renderer, SDL_Texture& texture, const PixelQuad& quad,
                 SDL_Color tint) {
  DrawImage(renderer, &texture, quad, tint, 1.0f);
}

void DrawImage(SDL_Renderer& renderer, SDL_Texture* texture, const PixelQuad& quad,
               SDL_Color colour, float fillAmount) {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!(fill > 0.0f)) return;  // also refuses NaN
  const auto& [bottomLeft, bottomRight, topRight, topLeft] = quad;
  const glm::vec2 fillBottom = glm::mix(bottomLeft, bottomRight, fill);
  const glm::vec2 fillTop = glm::mix(topLeft, topRight, fill);
  DrawBlended(renderer, texture,
              {Vertex(bottomLeft, colour, {0.0f, 1.0f}), Vertex(fillBottom, colour, {fill, 1.0f}),
               Vertex(fillTop, colour, {fill, 0.0f}), Vertex(topLeft, colour, {0.0f, 0.0f})});
}

}  // namespace engine
