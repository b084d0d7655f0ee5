// Draws images and texts of UI elements on one SDL_Renderer, keeping the text textures and picture
// textures made for it. Destroy it before that renderer and the font library.
#pragma once

#include <memory>

#include <SDL2/SDL.h>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/PictureCache.h"
#include "engine/ui/TextRenderer.h"

namespace engine {

class Image;
class Text;
struct UiElement;

class WidgetPainter {
 public:
  WidgetPainter(SDL_Renderer& renderer, FontLibrary& fonts)
      : _renderer(renderer), _pictures(renderer), _fonts(fonts) {}

  SDL_Renderer& Renderer() const { return _renderer; }

  // Each throws std::runtime_error when a font, texture or the geometry is refused.
  void DrawImage(const Image& image, const UiElement& element);
  void DrawText(const Text& text, const UiElement& element);
  // Lets texts unused for a while go.
  void EndFrame();

  // nullptr until the first text is drawn.
  const TextRenderer* Texts() const { return _texts.get(); }
  const PictureCache& Pictures() const { return _pictures; }

 private:
  TextRenderer& Texts();

  SDL_Renderer& _renderer;
  PictureCache _pictures;
  FontLibrary& _fonts;
  // Made on the first text, so images draw even where no font can be found.
  std::unique_ptr<TextRenderer> _texts;
};

}  // namespace engine
