/*
 * Samples keyframed clips and converts keys and clips to and from JSON. Sampling clamps the time
 * to the clip, then works out each channel on its own from just the keys that set it. Both Write
 * methods fill a fresh local value and assign it after the last check, so input that throws leaves
 * the old value untouched. Nested errors gain the names of the enclosing fields on their way up.
 */
#include "engine/fx/AnimationClip.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

namespace {

using Channel = std::optional<glm::vec3> AnimationKey::*;

// The member pointer lets one loop serve all three channels. With rotation z 0 at time 0 and 20 at
// time 0.5, time 0.125 gives t = 0.25 and z = 5.
std::optional<glm::vec3> SampleChannel(const std::vector<AnimationKey>& keys, Channel channel,
                                       float time) {
  const AnimationKey* before = nullptr;
  for (const AnimationKey& key : keys) {
    // A key without this channel is passed over, so the blend runs straight across it.
    if (!(key.*channel)) continue;
    if (key.Time >= time) {
      // Ahead of the channel's first key, that key's value holds. Of two keys at the same time,
      // the first is returned at exactly that time and the second is blended from just after it,
      // which makes a jump.
      if (!before || key.Time <= before->Time) return key.*channel;
      const float t = (time - before->Time) / (key.Time - before->Time);
      return glm::mix(*(before->*channel), *(key.*channel), t);
    }
    before = &key;
  }
  // Past the channel's last key its value holds; a channel with no keys stays empty.
  return before ? before->*channel : std::nullopt;
}

void WriteChannel(std::optional<glm::vec3>& channel, const nlohmann::json& json,
                  const ReferenceResolver& resolver) {
  glm::vec3 value;
  FieldCodec<glm::vec3>::Write(value, json, resolver);
  channel = value;
}

template <class T>
void WriteMember(T& member, const nlohmann::json& json, const char* name,
                 const ReferenceResolver& resolver) {
  try {
    FieldCodec<T>::Write(member, json, resolver);
  } catch (const FieldError& e) {
    throw FieldError(std::string("\"") + name + "\": " + e.what());
  }
}

}  // namespace

ClipSample Sample(const AnimationClip& clip, float time) {
  // A clip without keys has length 0, and its sample has three empty channels.
  const float clamped = std::clamp(time, 0.f, clip.Length());
  return {SampleChannel(clip.Keys, &AnimationKey::Position, clamped),
          SampleChannel(clip.Keys, &AnimationKey::Rotation, clamped),
          SampleChannel(clip.Keys, &AnimationKey::Scale, clamped)};
}

nlohmann::json FieldCodec<AnimationKey>::Read(const AnimationKey& key) {
  nlohmann::json out{{"time", key.Time}};
  if (key.Position) out["position"] = FieldCodec<glm::vec3>::Read(*key.Position);
  if (key.Rotation) out["rotation"] = FieldCodec<glm::vec3>::Read(*key.Rotation);
  if (key.Scale) out["scale"] = FieldCodec<glm::vec3>::Read(*key.Scale);
  return out;
}

void FieldCodec<AnimationKey>::Write(AnimationKey& key, const nlohmann::json& json,
                                     const ReferenceResolver& resolver) {
  if (!json.is_object()) throw FieldError("expected a key object");
  AnimationKey result;
  // Time defaults to 0, so the flag is what tells a given 0 from a missing time.
  bool timed = false;
  for (const auto& [name, value] : json.items()) {
    if (name == "time") {
      WriteMember(result.Time, value, "time", resolver);
      if (result.Time < 0.f) throw FieldError("\"time\": must not be negative");
      timed = true;
    } else if (name == "position" || name == "rotation" || name == "scale") {
      auto& channel = name == "position"   ? result.Position
                      : name == "rotation" ? result.Rotation
                                           : result.Scale;
      try {
        WriteChannel(channel, value, resolver);
      } catch (const FieldError& e) {
        throw FieldError("\"" + name + "\": " + e.what());
      }
    } else {
      throw FieldError("unknown key field \"" + name + "\"");
    }
  }
  if (!timed) throw FieldError("a key needs a \"time\"");
  key = result;
}

nlohmann::json FieldCodec<AnimationClip>::Read(const AnimationClip& clip) {
  return {{"name", clip.Name},
          {"trigger", clip.Trigger},
          {"target", clip.Target},
          {"loop", clip.Loop},
          {"keys", FieldCodec<std::vector<AnimationKey>>::Read(clip.Keys)}};
}

void FieldCodec<AnimationClip>::Write(AnimationClip& clip, const nlohmann::json& json,
                                      const ReferenceResolver& resolver) {
  if (!json.is_object()) throw FieldError("expected a clip object");
  // Starting from defaults means that a field left out of the JSON returns to its default instead
  // of keeping the clip's old value.
  AnimationClip result;
  for (const auto& [name, value] : json.items()) {
    if (name == "name") {
      WriteMember(result.Name, value, "name", resolver);
    } else if (name == "trigger") {
      WriteMember(result.Trigger, value, "trigger", resolver);
    } else if (name == "target") {
      WriteMember(result.Target, value, "target", resolver);
    } else if (name == "loop") {
      WriteMember(result.Loop, value, "loop", resolver);
    } else if (name == "keys") {
      WriteMember(result.Keys, value, "keys", resolver);
    } else {
      throw FieldError("unknown clip field \"" + name + "\"");
    }
  }
  if (result.Name.empty()) throw FieldError("a clip needs a \"name\"");
  // Done after the loop because the name may come after the trigger in the JSON. An empty trigger
  // counts as left out.
  if (result.Trigger.empty()) result.Trigger = result.Name;
  // Length reads the last key and SampleChannel stops at the first key not before the time, so
  // both need this order. Equal times pass.
  const auto disorder = std::adjacent_find(
      result.Keys.begin(), result.Keys.end(),
      [](const AnimationKey& a, const AnimationKey& b) { return b.Time < a.Time; });
  if (disorder != result.Keys.end()) {
    // The search returns the first key of the bad pair. Times 0, 0.5, 0.2 report that key 2 is
    // earlier than key 1, counting from zero.
    const auto later = disorder - result.Keys.begin() + 1;
    throw FieldError("clip \"" + result.Name + "\": key " + std::to_string(later) +
                     " is earlier than key " + std::to_string(later - 1) +
                     "; keys must be in time order");
  }
  clip = std::move(result);
}

}  // namespace engine
