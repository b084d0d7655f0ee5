// The UI of the scene at run time: delivers the frame's button presses after the per-frame
// callbacks, draws every canvas over the 3D view, and finds buttons for scripted presses.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/ui/ButtonPresses.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/WidgetPainter.h"

namespace engine {

class Runtime;
class Text;

class UiSystem : public Subsystem {
 public:
  explicit UiSystem(Runtime& runtime);

  void RunPhase(FramePhase phase, Runtime& runtime) override;

  // Window-pixel centre of the first shown, interactable button bound to that handler.
  std::optional<glm::vec2> FindButtonCentre(const std::string& handler) const;
  // That button exists and a tap on its centre would press it (nothing drawn over it catches
  // the tap): for keys that stand for a button.
  bool CanPress(const std::string& handler) const;
  // A shown, interactable button covers that window pixel.
  bool IsButtonAt(glm::vec2 pixel) const;
  // The interface as it is now, for several of HitTest's questions in a row. The list is
  // reused by the next layout, and code run in between (a handler, a frame callback) may move,
  // show or hide what it holds: ask at once, and lay out again after running anything.
  const std::vector<UiElement>& LayOut() const;

  // How wide `text` is drawn on one line, in its canvas's units; nothing when its font cannot be
  // opened.
  std::optional<float> LineWidth(const Text& text);

  // Drops the fonts and textures made for the current renderer. The platform calls it before it
  // destroys a renderer this system has drawn on; the next frame drawn makes them afresh.
  void ReleaseRendererResources() { _painter.reset(); }

  // Reads and checks the fonts now rather than at the first text drawn: a run that will draw
  // calls it before its first frame, so a font that cannot be used ends start-up. Throws
  // FatalError naming the font.
  void OpenFonts();

  // nullptr before the first frame drawn, or after ReleaseRendererResources.
  const WidgetPainter* Painter() const { return _painter.get(); }

 private:
  void Render();
  // Logs each distinct drawing problem once, not every frame.
  void Report(const std::string& problem);

  Runtime& _runtime;
  ButtonPresses _presses;
  // Outlives every painter: the fonts are read once, whatever renderers come and go.
  FontLibrary _fonts;
  std::unique_ptr<WidgetPainter> _painter;
  std::set<std::string> _reported;
  // Kept between layouts for its room.
  mutable std::vector<UiElement> _elements;
};

// The same for a runtime, doing nothing when it has no UI.
void ReleaseUiRendererResources(Runtime& runtime);

}  // namespace engine
