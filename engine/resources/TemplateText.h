#pragma once
// Reads a template's text straight into its nodes, the quick way in at start-up, when every
// template is read: no JSON document is built, and each component's fields stay text until the
// component is first built. It takes only what it reads exactly as the JSON parser would and
// leaves the rest (escapes in names and keys, exponents, long numbers, repeated keys, a byte-order
// mark, and every error) to the parser, which then also words the message.

#include <memory>
#include <optional>
#include <string>

#include "engine/resources/Template.h"

namespace engine {

// The root node, or nothing when the text is left to the parser.
std::optional<TemplateNode> ReadTemplateText(const std::shared_ptr<const std::string>& text);

}  // namespace engine
