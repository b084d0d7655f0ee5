#pragma once
// How templates name a blend mode: "opaque", "additive" or "translucent".

#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

std::string BlendModeName(BlendMode mode);

template <>
struct FieldCodec<BlendMode> {
  static nlohmann::json Read(const BlendMode& value) { return BlendModeName(value); }
  // Throws FieldError for anything but the three names.
  static void Write(BlendMode& value, const nlohmann::json& json, const ReferenceResolver&);
};

}  // namespace engine
