#pragma once
// Holds the template reader's two ways in to one result: Template::Parse (straight from the text
// where it can) and Template::ParseDocument (through a whole JSON document) must build the same
// template from any text, or refuse it with the same message. Header-only, for the fuzzer and the
// tests alike.

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources/Template.h"

namespace VoidriftFuzz {

namespace Detail {

// Bit for bit, so that -0 and 0 differ.
inline bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  for (int i = 0; i < 3; ++i)
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
  return true;
}

inline std::optional<std::string> NodeDifference(const engine::TemplateNode& a,
                                                 const engine::TemplateNode& b) {
  const std::string at = "node " + (a.Place.empty() ? std::string("/") : a.Place) + ": ";
  if (a.Place != b.Place) return at + "place " + a.Place + " against " + b.Place;
  if (a.Name != b.Name || a.Tag != b.Tag || a.Include != b.Include)
    return at + "name, tag or template";
  if (a.Active != b.Active || a.HasTag != b.HasTag || a.HasActive != b.HasActive ||
      a.HasPosition != b.HasPosition || a.HasRotation != b.HasRotation || a.HasScale != b.HasScale)
    return at + "flags";
  if (!SameBits(a.Position, b.Position) || !SameBits(a.EulerDegrees, b.EulerDegrees) ||
      !SameBits(a.Scale, b.Scale))
    return at + "position, rotation or scale";
  if (a.Components.size() != b.Components.size()) return at + "component count";
  for (std::size_t i = 0; i < a.Components.size(); ++i) {
    const engine::TemplateComponent& x = a.Components[i];
    const engine::TemplateComponent& y = b.Components[i];
    if (x.Type != y.Type || x.Place != y.Place)
      return at + "component " + x.Place + " type or place";
    if (x.FieldNames != y.FieldNames) return at + "component " + x.Place + " field names";
    if (x.Fields() != y.Fields()) return at + "component " + x.Place + " fields";
    if (x.Fields().dump() != y.Fields().dump()) return at + "component " + x.Place + " field kinds";
  }
  if (a.Children.size() != b.Children.size()) return at + "child count";
  for (std::size_t i = 0; i < a.Children.size(); ++i)
    if (auto difference = NodeDifference(a.Children[i], b.Children[i])) return difference;
  return std::nullopt;
}

// The template, or the message it was refused with.
struct ParseOutcome {
  std::optional<engine::Template> Built;
  std::string Refusal;
};

template <class Parse>
ParseOutcome Outcome(Parse parse) {
  ParseOutcome outcome;
  try {
    outcome.Built = parse();
  } catch (const engine::TemplateError& e) {
    outcome.Refusal = e.what();
  }
  return outcome;
}

}  // namespace Detail

// How the two ways in differ on `text`, or nothing when they agree.
inline std::optional<std::string> ParseDifference(const std::string& text,
                                                  const std::string& file) {
  const Detail::ParseOutcome quick =
      Detail::Outcome([&] { return engine::Template::Parse(text, file); });
  const Detail::ParseOutcome document =
      Detail::Outcome([&] { return engine::Template::ParseDocument(text, file); });
  if (quick.Built.has_value() != document.Built.has_value() || quick.Refusal != document.Refusal)
    return "read \"" + quick.Refusal + "\" against \"" + document.Refusal + "\"";
  if (!quick.Built) return std::nullopt;
  if (quick.Built->File != document.Built->File) return "file name";
  return Detail::NodeDifference(quick.Built->Root, document.Built->Root);
}

}  // namespace VoidriftFuzz
