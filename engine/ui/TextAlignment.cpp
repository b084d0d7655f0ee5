/*
 * Converts text alignments to and from their template names through one table, which also supplies
 * the list of valid names for error messages. Lookups scan it linearly and match names exactly,
 * including case.
 */
#include "engine/ui/TextAlignment.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using H = HorizontalAlign;
using V = VerticalAlign;

// Holds all nine pairings of the three horizontal and three vertical values, so each pairing has
// exactly one name and survives a round trip.
constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> kNames{{
    {"topLeft", {H::Left, V::Top}},
    {"top", {H::Centre, V::Top}},
    {"topRight", {H::Right, V::Top}},
    {"left", {H::Left, V::Middle}},
    {"center", {H::Centre, V::Middle}},
    {"right", {H::Right, V::Middle}},
    {"bottomLeft", {H::Left, V::Bottom}},
    {"bottom", {H::Centre, V::Bottom}},
    {"bottomRight", {H::Right, V::Bottom}},
}};

std::string NameList() {
  std::string list;
  for (const auto& [name, alignment] : kNames)
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

}  // namespace

std::optional<TextAlignment> TextAlignment::FromName(std::string_view name) {
  for (const auto& [known, alignment] : kNames) {
    if (known == name) return alignment;
  }
  return std::nullopt;
}

std::string TextAlignment::Name() const {
  for (const auto& [name, alignment] : kNames) {
    if (alignment == *this) return std::string(name);
  }
  // Reached only if a member holds a value outside its enumerators.
  return "center";
}

// Both failures throw before the assignment, so a bad value leaves the alignment as it was.
void FieldCodec<TextAlignment>::Write(TextAlignment& alignment, const nlohmann::json& json,
                                      const ReferenceResolver&) {
  if (!json.is_string()) throw FieldError("expected an alignment name (" + NameList() + ")");
  const auto found = TextAlignment::FromName(json.get<std::string>());
  if (!found)
    throw FieldError("unknown alignment \"" + json.get<std::string>() + "\" (expected one of " +
                     NameList() + ")");
  alignment = *found;
}

}  // namespace engine
