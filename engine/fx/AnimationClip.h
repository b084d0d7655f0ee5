#pragma once
// A small keyframed animation of one transform, read from a template:
//   {"name": "Warning", "trigger": "Warning", "target": "Body/Arm", "loop": true,
//    "keys": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.5, "rotation": [0, 0, 20]}]}
// Values are changes from the target's rest pose (its local pose when the animator was bound):
// position an offset, rotation Euler degrees turned on top of the rest rotation, scale factors.
// A key may set any of the three; a channel no key sets is left alone. Between keys values are
// linear (rotations in Euler angles, so a key may turn more than half a circle).

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Fields.h"

namespace engine {

struct AnimationKey {
  float Time = 0.f;
  std::optional<glm::vec3> Position;
  std::optional<glm::vec3> Rotation;
  std::optional<glm::vec3> Scale;
};

struct AnimationClip {
  std::string Name;
  // The trigger that starts the clip; the clip's name when left out.
  std::string Trigger;
  // Slash path of a descendant of the animator's object; empty: the object itself.
  std::string Target;
  bool Loop = false;
  // In time order.
  std::vector<AnimationKey> Keys;

  float Length() const { return Keys.empty() ? 0.f : Keys.back().Time; }
};

// The clip's values at `time` (clamped to the clip); empty channels are not animated.
struct ClipSample {
  std::optional<glm::vec3> Position;
  std::optional<glm::vec3> Rotation;
  std::optional<glm::vec3> Scale;
};
ClipSample Sample(const AnimationClip& clip, float time);

template <>
struct FieldCodec<AnimationKey> {
  static constexpr bool kPlainValue = true;
  static nlohmann::json Read(const AnimationKey& key);
  static void Write(AnimationKey& key, const nlohmann::json& json, const ReferenceResolver& r);
};

template <>
struct FieldCodec<AnimationClip> {
  static constexpr bool kPlainValue = true;
  static nlohmann::json Read(const AnimationClip& clip);
  static void Write(AnimationClip& clip, const nlohmann::json& json, const ReferenceResolver& r);
};

}  // namespace engine
