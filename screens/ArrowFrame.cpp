/*
 * Captures the camera's view, the canvas scaler and the parent's resolved rectangle as one value,
 * then carries world points through them: world to pixel, pixel to canvas unit, canvas unit to the
 * parent's own frame. The value is a snapshot taken by Of, so a moved camera or a resized screen
 * needs a new one. Inside expects what Project returns, as both measure from the rectangle's
 * centre.
 */
#include "screens/ArrowFrame.h"

#include <cmath>
#include <stdexcept>

#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElements.h"
#include "framework/CameraManager.h"

namespace Voidrift::UI {

namespace {

const engine::Canvas* CanvasAbove(const engine::Transform& object) {
  const engine::Canvas* found = nullptr;
  // Starts at the object itself and keeps overwriting up to the root, so with nested canvases the
  // outermost one wins.
  for (const engine::Transform* at = &object; at; at = at->Parent()) {
    if (const auto* canvas = at->GetGameObject().GetComponent<engine::Canvas>()) found = canvas;
  }
  return found;
}

}  // namespace

std::optional<ArrowFrame> ArrowFrame::Of(engine::Runtime& runtime,
                                         const engine::Transform& parent) {
  const GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  const engine::Camera* camera = rig ? rig->MainCamera.Get() : nullptr;
  const engine::Canvas* canvas = CanvasAbove(parent);
  const std::optional<engine::ResolvedRect> rect = engine::ResolveUiRect(parent.GetGameObject());
  const engine::ScreenSize screen = runtime.Screen();
  if (!camera || !canvas || !rect || screen.Width <= 0 || screen.Height <= 0) return std::nullopt;
  const engine::Transform& eye = camera->GetTransform();
  try {
    return ArrowFrame(
        engine::CameraView(eye.Position(), eye.Rotation(), screen.Width, screen.Height,
                           camera->FieldOfViewFor(screen.Width, screen.Height), camera->NearClip,
                           camera->FarClip),
        canvas->ScalerFor(screen), *rect);
  } catch (const std::invalid_argument&) {
    // A camera the renderer cannot draw either (it reports it): nothing counts as in view.
    return std::nullopt;
  }
}

std::optional<glm::vec2> ArrowFrame::Project(const glm::vec3& world) const {
  const std::optional<glm::vec2> pixel = _view.WorldToPixel(world);
  if (!pixel) return std::nullopt;
  const glm::vec2 canvas = _scaler.PixelToUnit(*pixel);
  const glm::vec3 local = glm::inverse(_rect.LocalToCanvas) * glm::vec3(canvas, 1.0f);
  // LocalMin and LocalMax average to the centre wherever the local origin lies: for corners (0, 0)
  // and (200, 100), local (150, 50) becomes (50, 0).
  return glm::vec2(local) - (_rect.LocalMin() + _rect.LocalMax()) * 0.5f;
}

bool ArrowFrame::Inside(const glm::vec2& point) const {
  const glm::vec2 half = _rect.Size * 0.5f;
  return std::abs(point.x) <= half.x && std::abs(point.y) <= half.y;
}

float ArrowFrame::UnitsPerWorldUnitAt(const glm::vec3& world) const {
  const float depth = _view.ToView(world).z;
  // Written as a negation so that a NaN depth also gives 0, as does a point level with or behind
  // the camera.
  if (!(depth > 0.0f)) return 0.0f;
  // Pixels become canvas units here: 90 pixels per world unit at a scale factor of 1.5 make 60.
  return _view.PixelsPerUnitAt(depth) / _scaler.ScaleFactor();
}

}  // namespace Voidrift::UI
