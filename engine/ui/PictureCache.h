// Picture textures drawn once per picture and size, for one renderer.
#pragma once

#include <map>
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/ui/Picture.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

// Destroy it before its renderer. Textures live as long as the cache.
class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer& renderer) : _renderer(renderer) {}

  // The picture drawn at that pixel size; equal pictures share one texture.
  // Throws like RasterizePicture, or std::runtime_error when SDL refuses the texture.
  SDL_Texture& Get(const Picture& picture, glm::ivec2 pixelSize);

  std::size_t CachedCount() const { return _textures.size(); }

 private:
  SDL_Renderer& _renderer;
  std::map<std::string, TexturePtr> _textures;
  std::string _key;  // kept, so a look-up allocates nothing
};

}  // namespace engine
