#pragma once
// The corners of a convex polygon shape, checked as they are read from a template.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace engine {

struct ConvexOutline {
  // The most corners one physics polygon can have.
  static constexpr std::size_t kMaxPoints = 8;

  std::vector<glm::vec2> Points;

  // Why these points make no convex polygon (too few or many, crossing, folded, collapsed).
  static std::optional<std::string> Problem(const std::vector<glm::vec2>& points);
};

// Written as [[x, y], ...] in templates.
template <>
struct FieldCodec<ConvexOutline> {
  static constexpr bool kPlainValue = true;
  static nlohmann::json Read(const ConvexOutline& value) {
    return FieldCodec<std::vector<glm::vec2>>::Read(value.Points);
  }
  static void Write(ConvexOutline& value, const nlohmann::json& json,
                    const ReferenceResolver& resolver);
};

}  // namespace engine
