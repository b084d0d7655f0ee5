/*
 * Delivers button presses and paints the interface in separate frame phases. Painting and the
 * button queries all start from LayOut, which rebuilds one shared element list from the current
 * scene. The painter belongs to one SDL renderer and is remade when that changes, while the fonts
 * stay with the system.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/FatalError.h"
#include "engine/platform/RenderSurface.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"

namespace engine {

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime), _fonts(runtime.Resources().Root()) {}

void UiSystem::OpenFonts() {
  try {
    _fonts.OpenFaces();
  } catch (const std::runtime_error& e) {
    throw FatalError(e.what());
  }
}

// The whole string is measured as one run, so Wrap and LineSpacing play no part.
std::optional<float> UiSystem::LineWidth(const Text& text) {
  try {
    const std::string& file = text.Bold ? _fonts.BoldFontFile() : _fonts.DefaultFontFile();
    // At one pixel a unit: the width scales with the size, up to the glyphs' rounding.
    const Font& font = _fonts.Open(file, std::max(text.FontSize, 1));
    return static_cast<float>(font.MeasureWidth(text.Text));
  } catch (const std::exception&) {
    // Drawing reports a font it cannot open; a measure just has none.
    return std::nullopt;
  }
}

void UiSystem::RunPhase(FramePhase phase, Runtime&) {
  if (phase == FramePhase::AfterCallbacks) _presses.Deliver(_runtime);
  if (phase == FramePhase::Render) Render();
}

// Refills the mutable _elements despite being const, so a loop over the result must not call the
// button queries, which lay out again.
const std::vector<UiElement>& UiSystem::LayOut() const {
  CollectUiElements(_runtime.GetScene(), _runtime.Screen(), _elements);
  return _elements;
}

std::optional<glm::vec2> UiSystem::FindButtonCentre(const std::string& handler) const {
  return ButtonCentre(LayOut(), handler);
}

bool UiSystem::CanPress(const std::string& handler) const {
  // Qualified because the member's name hides the free function's.
  return engine::CanPress(LayOut(), handler);
}

bool UiSystem::IsButtonAt(glm::vec2 pixel) const {
  return ButtonAt(LayOut(), pixel) != nullptr;
}

void UiSystem::Render() {
  RenderSurface* surface = _runtime.Find<RenderSurface>();
  SDL_Renderer* renderer = surface ? surface->Renderer() : nullptr;
  if (!renderer) return;
  // Nothing was drawn under the interface: it stands on the plain background.
  surface->Clear(surface->ClearColor);
  // Textures work only with the renderer that created them, so a different renderer needs a new
  // painter.
  if (!_painter || &_painter->Renderer() != renderer)
    _painter = std::make_unique<WidgetPainter>(*renderer, _fonts);
  for (const UiElement& element : LayOut()) {
    try {
      // The image goes first so that an object's own text lies over it.
      if (const Image* image = element.Object->GetComponent<Image>())
        _painter->DrawImage(*image, element);
      if (const Text* text = element.Object->GetComponent<Text>())
        _painter->DrawText(*text, element);
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& e) {
      // A failure ends only this element's drawing, so a failed image also skips its text; the
      // loop goes on with the next.
      Report("UI \"" + element.Object->Path() + "\" cannot be drawn: " + e.what());
    }
  }
  _painter->EndFrame();
}

void UiSystem::Report(const std::string& problem) {
  // The whole message is the key, so a different error on the same object is logged again.
  if (_reported.insert(problem).second) _runtime.GetLog().Write(problem);
}

void ReleaseUiRendererResources(Runtime& runtime) {
  if (UiSystem* ui = runtime.Find<UiSystem>()) ui->ReleaseRendererResources();
}

}  // namespace engine
