/*
 * Turns blend modes into their template names and back. Write compares against BlendModeName, so
 * both directions share one spelling.
 */
#include "engine/render/BlendModeField.h"

namespace engine {

namespace {
// Write finds only the modes listed here, so a new mode needs an entry as well as a case in
// BlendModeName.
constexpr BlendMode kAllModes[] = {BlendMode::Opaque, BlendMode::Additive, BlendMode::Translucent};
}  // namespace

std::string BlendModeName(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
      return "opaque";
    case BlendMode::Additive:
      return "additive";
    case BlendMode::Translucent:
      return "translucent";
  }
  return "opaque";
}

void FieldCodec<BlendMode>::Write(BlendMode& value, const nlohmann::json& json,
                                  const ReferenceResolver&) {
  if (json.is_string()) {
    for (BlendMode mode : kAllModes) {
      if (json.get<std::string>() == BlendModeName(mode)) {
        value = mode;
        return;
      }
    }
  }
  throw FieldError("expected \"opaque\", \"additive\" or \"translucent\", got " + json.dump());
}

}  // namespace engine
