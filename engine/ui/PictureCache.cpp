/*
 * Draws a picture once per pixel size and hands out the same texture afterwards. Get has
 * Fingerprint write the size and shapes into a byte string, looks that up, and rasterizes and
 * uploads only on a miss. The key buffer is shared by successive calls, so calls on one cache must
 * not overlap.
 */
#include "engine/ui/PictureCache.h"

#include <stdexcept>

#include "engine/ui/PictureRaster.h"

namespace engine {
namespace {

// Every value that affects the pixels, byte for byte, so equal pictures map to one texture. Built
// for every image of every frame: raw bytes cost a fraction of formatted text.
class Fingerprint {
 public:
  Fingerprint(std::string& key, glm::ivec2 size) : _key(key) {
    _key.clear();
    Append(size);
  }

  void operator()(const PictureCircle& circle) { Add('c', circle.Centre, circle.Radius); }
  void operator()(const PictureRing& ring) {
    Add('r', ring.Centre, ring.Radius);
    Append(ring.Thickness);
  }
  void operator()(const PictureRoundedRect& rect) {
    Add('b', rect.Min, rect.CornerRadius);
    Append(rect.Max);
  }
  void operator()(const PicturePolygon& polygon) {
    _key += 'p';
    // The count marks where the points end, so the bytes that follow cannot be taken for more
    // points.
    Append(polygon.Points.size());
    for (glm::vec2 point : polygon.Points) Append(point);
  }
  void AddColour(SDL_Color colour) { Append(colour); }

 private:
  template <typename T>
  void Append(const T& value) {
    // T must have no padding, whose bytes could differ between equal values. One circle makes a
    // 25-byte key: 8 for the size, 1 for the kind, 12 for centre and radius, 4 for the colour.
    _key.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Add(char kind, glm::vec2 point, float value) {
    _key += kind;
    Append(point);
    Append(value);
  }
  std::string& _key;
};

void KeyOf(const Picture& picture, glm::ivec2 size, std::string& key) {
  Fingerprint fingerprint(key, size);
  for (const PictureShape& shape : picture.Shapes) {
    std::visit(fingerprint, shape.Geometry);
    fingerprint.AddColour(shape.Colour);
  }
}

}  // namespace

SDL_Texture& PictureCache::Get(const Picture& picture, glm::ivec2 pixelSize) {
  KeyOf(picture, pixelSize, _key);
  if (auto found = _textures.find(_key); found != _textures.end()) return *found->second;
  const SurfacePtr surface = RasterizePicture(picture, pixelSize);
  TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
  if (!texture)
    throw std::runtime_error(std::string("cannot create picture texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture& created = *texture;
  // Stored only once complete, so a failed attempt leaves no entry and the next request tries
  // again.
  _textures.emplace(_key, std::move(texture));
  return created;
}

}  // namespace engine
