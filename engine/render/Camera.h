#pragma once
// The camera component: the view is taken from its object's transform (looking along +z).

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    fields.Add("fieldOfView", FieldOfView);
    fields.Add("nearClip", NearClip);
    fields.Add("farClip", FarClip);
    fields.Add("background", Background);
    fields.Add("referenceAspect", ReferenceAspect);
  }

  // The vertical field of view on a screen of that size: on one narrower than the reference
  // aspect the view opens up and down instead of losing its sides, so a shot composed for the
  // reference keeps all it shows; a wider screen sees more at the sides.
  float FieldOfViewFor(int width, int height) const {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (!(aspect > 0.0f) || !(ReferenceAspect > aspect)) return FieldOfView;
    const float halfTan = std::tan(glm::radians(FieldOfView) * 0.5f) * ReferenceAspect / aspect;
    return std::min(glm::degrees(2.0f * std::atan(halfTan)), 170.0f);
  }

  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClip = 0.1f;
  float FarClip = 5000.0f;
  glm::vec4 Background{0.0f, 0.0f, 0.02f, 1.0f};
  // Width over height of the screen the shots are composed for.
  float ReferenceAspect = 16.0f / 9.0f;
};

}  // namespace engine
