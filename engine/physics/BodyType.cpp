/*
 * Converts body types to and from their template names. Write compares against BodyTypeName, so
 * both directions share one set of words, but a new type must also join kAllTypes or its name is
 * refused.
 */
#include "engine/physics/BodyType.h"

namespace engine {

namespace {
constexpr BodyType kAllTypes[] = {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static};
}  // namespace

std::string BodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return "dynamic";
    case BodyType::Kinematic:
      return "kinematic";
    case BodyType::Static:
      return "static";
  }
  return "dynamic";
}

void FieldCodec<BodyType>::Write(BodyType& value, const nlohmann::json& json,
                                 const ReferenceResolver&) {
  if (json.is_string()) {
    for (BodyType type : kAllTypes) {
      if (json.get<std::string>() == BodyTypeName(type)) {
        value = type;
        return;
      }
    }
  }
  throw FieldError("expected \"dynamic\", \"kinematic\" or \"static\"");
}

}  // namespace engine
