// Where text sits in its box, by the names templates use: "topLeft", "top", "topRight", "left",
// "center", "right", "bottomLeft", "bottom", "bottomRight".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/ui/TextRenderer.h"

namespace engine {

struct TextAlignment {
  HorizontalAlign Horizontal = HorizontalAlign::Centre;
  VerticalAlign Vertical = VerticalAlign::Middle;

  static std::optional<TextAlignment> FromName(std::string_view name);
  std::string Name() const;
  friend bool operator==(const TextAlignment&, const TextAlignment&) = default;
};

template <>
struct FieldCodec<TextAlignment> {
  static constexpr bool kPlainValue = true;
  static nlohmann::json Read(const TextAlignment& alignment) { return alignment.Name(); }
  static void Write(TextAlignment& alignment, const nlohmann::json& json, const ReferenceResolver&);
};

}  // namespace engine
