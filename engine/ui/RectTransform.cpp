#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

RectTransform::RectTransform()
    : _anchoredPositionField{[this] { return AnchoredPosition(); },
                             [this](const glm::vec2& value) { SetAnchoredPosition(value); }},
      _rotationField{[this] { return Rotation(); },
                     [this](const float& value) { SetRotation(value); }} {}

glm::vec2 RectTransform::AnchoredPosition() const {
  const glm::vec3& local = GetTransform().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Transform& transform = GetTransform();
  transform.SetLocalPosition({position, transform.LocalPosition().z});
}

float RectTransform::Rotation() const {
  // Most of the interface is upright, and the layout asks every element many times a frame;
  // the rotated axis below gives exactly 0 for the identity.
  const glm::quat& rotation = GetTransform().LocalRotation();
  if (rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f)
    return 0.0f;
  // The turn of the local x axis in the x-y plane: exact for rotations about z, and the
  // visible 2D turn for any tilt a tween may add.
  const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(right.y, right.x));
}

void RectTransform::SetRotation(float degrees) {
  GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

RectSpec RectTransform::Spec() const {
  const glm::vec3& scale = GetTransform().LocalScale();
  return RectSpec{AnchorMin,  AnchorMax,         Pivot, SizeDelta, AnchoredPosition(),
                  Rotation(), {scale.x, scale.y}};
}

void RectTransform::DescribeFields(FieldList& fields) {
  fields.Add("anchorMin", AnchorMin);
  fields.Add("anchorMax", AnchorMax);
  fields.Add("pivot", Pivot);
  fields.Add("sizeDelta", SizeDelta);
  fields.Add("anchoredPosition", _anchoredPositionField);
  fields.Add("rotation", _rotationField);
}

}  // namespace engine
