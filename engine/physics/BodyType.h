#pragma once
// How a rigid body moves: by forces, by its velocity alone, or not at all.

#include <string>

#include "engine/core/Fields.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

std::string BodyTypeName(BodyType type);

// Written as "dynamic", "kinematic" or "static" in templates.
template <>
struct FieldCodec<BodyType> {
  static nlohmann::json Read(const BodyType& value) { return BodyTypeName(value); }
  static void Write(BodyType& value, const nlohmann::json& json, const ReferenceResolver&);
};

}  // namespace engine
