#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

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

namespace {

// Bit for bit: equal-comparing floats (0 and -0) can lay out differently.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

static_assert(sizeof(ResolvedRect) == 17 * sizeof(float), "compared bit for bit: no padding");

}  // namespace

ResolvedRect RectTransform::ResolveIn(const ResolvedRect& parent) const {
  const std::uint64_t stamp = GetTransform().ChangeStamp();
  const Fields inputs{AnchorMin, AnchorMax, Pivot, SizeDelta};
  if (_last.Valid && _last.TransformStamp == stamp && SameBits(_last.Inputs, inputs) &&
      _last.FullScreen == FullScreen && SameBits(_last.Parent, parent))
    return _last.Rect;
  _last = {true, stamp, inputs, FullScreen, parent, ResolveRect(Spec(), parent, FullScreen)};
  return _last.Rect;
}

void RectTransform::DescribeFields(FieldList& fields) {
  fields.Add("anchorMin", AnchorMin);
  fields.Add("anchorMax", AnchorMax);
  fields.Add("pivot", Pivot);
  fields.Add("sizeDelta", SizeDelta);
  fields.Add("fullScreen", FullScreen);
  fields.Add("anchoredPosition", _anchoredPositionField);
  fields.Add("rotation", _rotationField);
}

}  // namespace engine
