/*
 * Maps between world space and pixels and tests spheres against the view frustum. The constructor
 * checks its input and derives the tangents, pixel scale, side normals and world-to-view matrix
 * once; the other methods only read them, and rely on those checks when they divide.
 */
#include "engine/render/CameraMath.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

CameraView::CameraView(glm::vec3 position, glm::quat rotation, int viewportWidth,
                       int viewportHeight, float fovDegrees, float nearPlane, float farPlane)
    : _position(position),
      _rotation(glm::normalize(rotation)),
      _width(viewportWidth),
      _height(viewportHeight),
      _near(nearPlane),
      _far(farPlane) {
  if (viewportWidth <= 0 || viewportHeight <= 0) {
    throw std::invalid_argument("CameraView: viewport " + std::to_string(viewportWidth) + "x" +
                                std::to_string(viewportHeight) + " must be positive");
  }
  // Written as a negated range so that NaN, which fails each comparison, is rejected too; the clip
  // distances below work the same way.
  if (!(fovDegrees > 0.0f && fovDegrees < 180.0f)) {
    throw std::invalid_argument("CameraView: field of view " + std::to_string(fovDegrees) +
                                " must be between 0 and 180 degrees");
  }
  if (!(nearPlane > 0.0f && nearPlane < farPlane)) {
    throw std::invalid_argument("CameraView: clip distances near " + std::to_string(nearPlane) +
                                ", far " + std::to_string(farPlane) +
                                " must satisfy 0 < near < far");
  }
  _tanHalfY = std::tan(glm::radians(fovDegrees) * 0.5f);
  _tanHalfX = _tanHalfY * static_cast<float>(_width) / static_cast<float>(_height);
  // Half the height covers the half-angle's tangent at depth 1: 720 pixels at 90 degrees give 360
  // pixels per unit.
  _pixelsPerUnitAtDepthOne = 0.5f * static_cast<float>(_height) / _tanHalfY;
  // A side plane through the eye containing the direction (tan, 1) has in-plane normal
  // (1, -tan) / |(1, -tan)|; a point is outside by dot(normal, (x, z)).
  const float lengthX = std::sqrt(1.0f + _tanHalfX * _tanHalfX);
  const float lengthY = std::sqrt(1.0f + _tanHalfY * _tanHalfY);
  // With a tangent of 1 the normal is about (0.71, -0.71), so a point at |x| = 3, z = 1 lies 1.41
  // outside.
  _sideNormalX = {1.0f / lengthX, -_tanHalfX / lengthX};
  _sideNormalY = {1.0f / lengthY, -_tanHalfY / lengthY};
  _worldToView =
      glm::mat4_cast(glm::conjugate(_rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

std::optional<glm::vec2> CameraView::WorldToPixel(glm::vec3 world) const {
  const glm::vec3 view = ToView(world);
  // Keeps ViewToPixel from dividing by a zero or negative depth. The far plane is not tested.
  if (view.z < _near) return std::nullopt;
  return ViewToPixel(view);
}

bool CameraView::IsSphereVisible(glm::vec3 worldCentre, float radius) const {
  return IsViewSphereVisible(ToView(worldCentre), radius);
}

Ray CameraView::PixelToRay(glm::vec2 pixel) const {
  // ViewToPixel undone at depth 1, with y flipped because pixels count downwards.
  const glm::vec3 view{(pixel.x - 0.5f * static_cast<float>(_width)) / _pixelsPerUnitAtDepthOne,
                       (0.5f * static_cast<float>(_height) - pixel.y) / _pixelsPerUnitAtDepthOne,
                       1.0f};
  return {_position, glm::normalize(_rotation * view)};
}

}  // namespace engine
