#pragma once
// Reference fields: {"ref": "path"} in templates, the target's scene path (or null) in dumps.

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
nlohmann::json FieldCodec<Ref<T>>::Read(const Ref<T>& ref) {
  T* target = ref.Get();
  if (!target) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return PathOfObject(*target);
  } else {
    return PathOfObject(target->GetGameObject());
  }
}

template <class T>
void FieldCodec<Ref<T>>::Write(Ref<T>& ref, const nlohmann::json& json,
                               const ReferenceResolver& resolver) {
  if (json.is_null()) {
    ref = nullptr;
    return;
  }
  GameObject& object = ReferencedObject(json, resolver);
  if constexpr (std::is_same_v<T, GameObject>) {
    ref = object.AsRef();
  } else if constexpr (std::is_same_v<T, Transform>) {
    ref = TransformRefOf(object);
  } else {
    T* component = object.GetComponent<T>();
    if (!component)
      throw FieldError("object \"" + object.Name() + "\" has no component of the field's type");
    ref = RefTo(*component);
  }
}

}  // namespace engine
