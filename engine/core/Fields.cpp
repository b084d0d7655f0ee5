/*
 * Finds a described field by its exact name, and turns a JSON reference into the object its
 * resolver yields.
 */
#include "engine/core/Fields.h"

#include "engine/core/GameObject.h"

namespace engine {

const FieldAccess* FieldList::Find(std::string_view name) const {
  // If two fields share a name, the one added first wins.
  for (const FieldAccess& field : _fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

GameObject& ReferencedObject(const nlohmann::json& json, const ReferenceResolver& resolver) {
  // Indexing a const json needs an existing key, so contains is tested first.
  if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string())
    throw FieldError("expected a reference {\"ref\": \"path/below/the/root\"}");
  return resolver.ResolveObject(json["ref"].get<std::string>());
}

}  // namespace engine
