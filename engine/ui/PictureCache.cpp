#include "engine/ui/PictureCache.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/ui/PictureRaster.h"

namespace engine {
namespace {

// Exact text of everything that affects the pixels, so equal pictures map to one texture.
class Fingerprint {
 public:
  explicit Fingerprint(glm::ivec2 size)
      : _text(std::to_string(size.x) + 'x' + std::to_string(size.y)) {}

  void operator()(const PictureCircle& circle) { Add('c', circle.Centre, circle.Radius); }
  void operator()(const PictureRing& ring) {
    Add('r', ring.Centre, ring.Radius);
    AddNumber(',', ring.Thickness);
  }
  void operator()(const PictureRoundedRect& rect) {
    Add('b', rect.Min, rect.CornerRadius);
    AddNumber(',', rect.Max.x);
    AddNumber(',', rect.Max.y);
  }
  void operator()(const PicturePolygon& polygon) {
    _text += ";p";
    for (glm::vec2 point : polygon.Points) {
      AddNumber(',', point.x);
      AddNumber(',', point.y);
    }
  }
  void AddColour(SDL_Color colour) {
    _text += '#' + std::to_string(colour.r) + '.' + std::to_string(colour.g) + '.' +
             std::to_string(colour.b) + '.' + std::to_string(colour.a);
  }
  const std::string& Text() const { return _text; }

 private:
  void Add(char kind, glm::vec2 point, float value) {
    _text += ';';
    _text += kind;
    AddNumber(',', point.x);
    AddNumber(',', point.y);
    AddNumber(',', value);
  }
  // In hexadecimal: every bit of the number, so no two values share a key.
  void AddNumber(char separator, float value) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%c%a", separator, static_cast<double>(value));
    _text += digits;
  }
  std::string _text;
};

std::string KeyOf(const Picture& picture, glm::ivec2 size) {
  Fingerprint fingerprint(size);
  for (const PictureShape& shape : picture.Shapes) {
    std::visit(fingerprint, shape.Geometry);
    fingerprint.AddColour(shape.Colour);
  }
  return fingerprint.Text();
}

}  // namespace

SDL_Texture& PictureCache::Get(const Picture& picture, glm::ivec2 pixelSize) {
  std::string key = KeyOf(picture, pixelSize);
  if (auto found = _textures.find(key); found != _textures.end()) return *found->second;
  const SurfacePtr surface = RasterizePicture(picture, pixelSize);
  TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
  if (!texture)
    throw std::runtime_error(std::string("cannot create picture texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture& created = *texture;
  _textures.emplace(std::move(key), std::move(texture));
  return created;
}

}  // namespace engine
