#pragma once
// The play camera's view seen from the parent of the edge arrows: where a world point shows in
// that parent's frame (origin at its centre, canvas units), and whether it shows inside it.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/CameraMath.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace Voidrift::UI {

class ArrowFrame {
 public:
  // Nothing without the camera rig's camera, a canvas above `parent` or a screen with an area.
  static std::optional<ArrowFrame> Of(engine::Runtime& runtime, const engine::Transform& parent);

  // Nothing for a point behind the camera.
  std::optional<glm::vec2> Project(const glm::vec3& world) const;
  // Edges count as inside.
  bool Inside(const glm::vec2& point) const;
  // How many of the frame's units one world unit spans at that point's depth.
  float UnitsPerWorldUnitAt(const glm::vec3& world) const;

 private:
  ArrowFrame(engine::CameraView view, engine::CanvasScaler scaler, engine::ResolvedRect rect)
      : _view(view), _scaler(scaler), _rect(rect) {}

  engine::CameraView _view;
  engine::CanvasScaler _scaler;
  engine::ResolvedRect _rect;
};

}  // namespace Voidrift::UI
