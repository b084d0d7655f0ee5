#pragma once
// Perspective camera math for a left-handed world: x right, y up, z away from the viewer. The
// camera looks along its local +z with local +y up; pixels count from the top-left corner.

#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 Origin{0.0f};
  glm::vec3 Direction{0.0f, 0.0f, 1.0f};  // unit length
};

// One camera's view for one frame: position, rotation (local to world), vertical field of view in
// degrees and clip distances, over a viewport of Width x Height pixels.
class CameraView {
 public:
  CameraView() : CameraView(glm::vec3(0.0f), glm::identity<glm::quat>(), 1280, 720) {}
  // Throws std::invalid_argument for a non-positive viewport, a field of view outside (0, 180)
  // or clip distances that are not 0 < near < far.
  CameraView(glm::vec3 position, glm::quat rotation, int viewportWidth, int viewportHeight,
             float fovDegrees = 60.0f, float nearPlane = 0.1f, float farPlane = 5000.0f);

  glm::vec3 Position() const { return _position; }
  glm::quat Rotation() const { return _rotation; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  float Near() const { return _near; }
  float Far() const { return _far; }
  glm::vec3 Forward() const { return _rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

  // World to camera space: +x right, +y up, +z the viewing depth.
  const glm::mat4& WorldToView() const { return _worldToView; }
  glm::vec3 ToView(glm::vec3 world) const {
    return glm::vec3(_worldToView * glm::vec4(world, 1.0f));
  }

  // Pixel position of a camera-space point with z > 0.
  // Inline, as the next two: every star and every corner of every triangle passes through them.
  glm::vec2 ViewToPixel(glm::vec3 view) const {
    const float scale = _pixelsPerUnitAtDepthOne / view.z;
    return {0.5f * static_cast<float>(_width) + view.x * scale,
            0.5f * static_cast<float>(_height) - view.y * scale};
  }
  // Pixel position of a world point, or nothing when it is not in front of the near plane.
  std::optional<glm::vec2> WorldToPixel(glm::vec3 world) const;
  // How many pixels one world unit spans at a given camera-space depth.
  float PixelsPerUnitAt(float viewDepth) const { return _pixelsPerUnitAtDepthOne / viewDepth; }

  // True unless the sphere lies wholly outside the view frustum (near, far and the four sides).
  bool IsSphereVisible(glm::vec3 worldCentre, float radius) const;
  bool IsViewSphereVisible(glm::vec3 c, float radius) const {
    if (c.z + radius < _near || c.z - radius > _far) return false;
    const float outsideX = _sideNormalX.x * std::abs(c.x) + _sideNormalX.y * c.z;
    const float outsideY = _sideNormalY.x * std::abs(c.y) + _sideNormalY.y * c.z;
    return outsideX <= radius && outsideY <= radius;
  }

  // The world ray from the camera through a pixel; used to pick things under the pointer.
  Ray PixelToRay(glm::vec2 pixel) const;

  // Tangents of half the field of view, vertical and horizontal.
  float TanHalfFovY() const { return _tanHalfY; }
  float TanHalfFovX() const { return _tanHalfX; }

 private:
  glm::vec3 _position;
  glm::quat _rotation;
  int _width;
  int _height;
  float _near;
  float _far;
  float _tanHalfY;
  float _tanHalfX;
  float _pixelsPerUnitAtDepthOne;
  // Unit normals of the side planes in the (|x|, z) and (|y|, z) half-planes: by symmetry one
  // pair covers left/right and one top/bottom, so a sphere test is two dot products.
  glm::vec2 _sideNormalX;
  glm::vec2 _sideNormalY;
  glm::mat4 _worldToView;
};

}  // namespace engine
