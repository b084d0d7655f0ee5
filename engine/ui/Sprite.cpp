/*
 * Builds sprites whose parsed picture and source JSON sit in one immutable block shared by copies.
 */
#include "engine/ui/Sprite.h"

#include <stdexcept>

namespace engine {

Sprite::Sprite(Picture picture, nlohmann::json source)
    : _data(std::make_shared<const Data>(Data{std::move(picture), std::move(source)})) {}

Sprite Sprite::FromJson(const nlohmann::json& json) {
  try {
    return Sprite(ParsePicture(json), json);
  } catch (const std::invalid_argument& e) {
    throw FieldError(e.what());
  }
}

const nlohmann::json& Sprite::Source() const {
  // Static because the reference returned for an empty sprite must outlive the call.
  static const nlohmann::json kNone = nullptr;
  return _data ? _data->Source : kNone;
}

}  // namespace engine
