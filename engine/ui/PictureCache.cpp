/*
 * Draws pictures into textures on demand and reuses them by content. Get builds a text key from
 * the size, geometry and colours, looks it up, and only on a miss rasterizes the picture and
 * uploads it. Anything new that affects the pixels must also enter the key, or different pictures
 * would share a texture.
 */
#include "engine/ui/PictureCache.h"

#include <sstream>
#include <stdexcept>

#include "engine/ui/PictureRaster.h"

namespace engine {
namespace {

// Exact text of everything that affects the pixels, so equal pictures map to one texture.
class Fingerprint {
 public:
  // Hexfloat writes floats exactly, so nearly equal coordinates do not round to the same key. It
  // stays set on the stream for all later values.
  explicit Fingerprint(glm::ivec2 size) { _out << std::hexfloat << size.x << 'x' << size.y; }

  void operator()(const PictureCircle& circle) { Add('c', circle.Centre, circle.Radius); }
  void operator()(const PictureRing& ring) {
    Add('r', ring.Centre, ring.Radius);
    _out << ',' << ring.Thickness;
  }
  void operator()(const PictureRoundedRect& rect) {
    Add('b', rect.Min, rect.CornerRadius);
    _out << ',' << rect.Max.x << ',' << rect.Max.y;
  }
  void operator()(const PicturePolygon& polygon) {
    _out << ";p";
    for (glm::vec2 point : polygon.Points) _out << ',' << point.x << ',' << point.y;
  }
  void AddColour(SDL_Color colour) {
    _out << '#' << int{colour.r} << '.' << int{colour.g} << '.' << int{colour.b} << '.'
         << int{colour.a};
  }
  std::string Text() const { return _out.str(); }

 private:
  void Add(char kind, glm::vec2 point, float value) {
    _out << ';' << kind << ',' << point.x << ',' << point.y << ',' << value;
  }
  std::ostringstream _out;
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
  // A failure here throws before anything is stored, so the next request tries again.
  TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
  if (!texture)
    throw std::runtime_error(std::string("cannot create picture texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // Taken before the move, after which the local handle no longer owns the texture.
  SDL_Texture& created = *texture;
  _textures.emplace(std::move(key), std::move(texture));
  return created;
}

}  // namespace engine
