// Drawing UI rects, textures and partly filled images as (possibly rotated) quads.
#pragma once

#include <array>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// Window-pixel corners of a rect in its own frame's order: bottom-left, bottom-right, top-right,
// top-left. A texture's top row goes along the top edge.
using PixelQuad = std::array<glm::vec2, 4>;

inline constexpr SDL_Color kWhite{255, 255, 255, 255};

PixelQuad ToPixelQuad(const ResolvedRect& rect, const CanvasScaler& canvas);
// The height in pixels of a text's letters of `fontSize` units drawn in that quad of that rect.
int TextPixelSize(int fontSize, const PixelQuad& quad, const ResolvedRect& rect);
// The quad's upright bounds: x, y of the top-left corner, width, height.
glm::vec4 PixelBounds(const PixelQuad& quad);
// Where `part` (in pixels from the top-left of a box of `box` pixels laid over the quad) lies in
// the quad, turned and scaled with it.
PixelQuad PartOfQuad(const PixelQuad& quad, glm::ivec2 box, const SDL_Rect& part);

// Each throws std::runtime_error with SDL's message when the renderer refuses the geometry.
void FillQuad(SDL_Renderer& renderer, const PixelQuad& quad, SDL_Color colour);
void DrawTexture(SDL_Renderer& renderer, SDL_Texture& texture, const PixelQuad& quad,
                 SDL_Color tint = kWhite);
// An image: the texture tinted by colour, or the flat colour without a texture, shown from the
// left edge up to fillAmount (clamped to 0..1) of its width.
void DrawImage(SDL_Renderer& renderer, SDL_Texture* texture, const PixelQuad& quad,
               SDL_Color colour, float fillAmount = 1.0f);

}  // namespace engine
