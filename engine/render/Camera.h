#pragma once
// The camera component: the view is taken from its object's transform (looking along +z).

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    fields.Add("fieldOfView", FieldOfView);
    fields.Add("nearClip", NearClip);
    fields.Add("farClip", FarClip);
    fields.Add("background", Background);
  }

  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClip = 0.1f;
  float FarClip = 5000.0f;
  glm::vec4 Background{0.0f, 0.0f, 0.02f, 1.0f};
};

}  // namespace engine
