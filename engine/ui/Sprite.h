// A picture as a value: cheap to copy and keep in lists (portraits), shared once parsed.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/ui/Picture.h"

namespace engine {

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(Picture picture, nlohmann::json source = nullptr);

  // Throws FieldError saying what is wrong and where in the description.
  static Sprite FromJson(const nlohmann::json& json);

  bool Empty() const { return !_data; }
  // nullptr for an empty sprite.
  const Picture* Get() const { return _data ? &_data->Parsed : nullptr; }
  // The description it was read from (null when built in code), for scene dumps.
  const nlohmann::json& Source() const;

  // Two sprites are equal when they share one picture (or are both empty).
  friend bool operator==(const Sprite& a, const Sprite& b) { return a._data == b._data; }

 private:
  struct Data {
    Picture Parsed;
    nlohmann::json Source;
  };
  std::shared_ptr<const Data> _data;
};

// In templates a sprite is the picture description itself; null for none.
template <>
struct FieldCodec<Sprite> {
  static constexpr bool kPlainValue = true;
  static nlohmann::json Read(const Sprite& sprite) { return sprite.Source(); }
  static void Write(Sprite& sprite, const nlohmann::json& json, const ReferenceResolver&) {
    sprite = json.is_null() ? Sprite() : Sprite::FromJson(json);
  }
};

}  // namespace engine
