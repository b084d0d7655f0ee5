// A template field that reads and writes through functions instead of a member, for values
// that live elsewhere (a rect's position is its object's transform) or must be checked on write.
#pragma once

#include <functional>

#include "engine/core/Fields.h"

namespace engine {

template <class T>
struct FieldProxy {
  std::function<T()> Get;
  // May throw FieldError; the template reader adds the file and place.
  std::function<void(const T&)> Set;
};

template <class T>
struct FieldCodec<FieldProxy<T>> {
  static nlohmann::json Read(const FieldProxy<T>& proxy) {
    return FieldCodec<T>::Read(proxy.Get());
  }
  static void Write(FieldProxy<T>& proxy, const nlohmann::json& json,
                    const ReferenceResolver& resolver) {
    T value = proxy.Get();
    FieldCodec<T>::Write(value, json, resolver);
    proxy.Set(value);
  }
};

}  // namespace engine
