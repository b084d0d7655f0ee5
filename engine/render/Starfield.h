#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/Renderer.h"

namespace engine {

struct StarfieldSettings {
  int Count = 1500;
  // World z range of the star layer, far behind the play field at z = 0.
  float NearDepth = 1500.0f;
  float FarDepth = 4500.0f;
  // Stars repeat every TileSize units in x and y, so the sky never runs out however far the
  // camera travels. It must exceed the visible width at FarDepth, or the repeat shows.
  float TileSize = 12000.0f;
  float MinPixelSize = 1.0f;
  float MaxPixelSize = 2.5f;
  // How far the layer slides, in star units, for each unit the camera travels: 0 pins it to the
  // sky, larger values make it read nearer. Layers with different values give parallax.
  float Parallax = 0.0f;
};

// A deterministic sky of point stars: the seed fixes every star. The stars sit at fixed world
// depths, so a moving camera sees only a slight parallax.
class Starfield {
 public:
  // Throws std::invalid_argument for a negative count, a depth range that is not
  // 0 < NearDepth <= FarDepth, a non-positive tile or bad pixel sizes.
  explicit Starfield(uint64_t seed, StarfieldSettings settings = {});

  // Submits the stars the camera can see; call between BeginFrame and Flush.
  void Draw(Renderer& renderer) const;

  struct Star {
    glm::vec3 Position;  // within the tile around the world origin
    float PixelSize;
    glm::vec4 Color;  // alpha is the brightness
  };
  const std::vector<Star>& Stars() const { return _stars; }

  // Where a star is drawn for a camera at `cameraPosition`: its copy in the tile around the camera.
  glm::vec3 PlaceNear(const Star& star, glm::vec3 cameraPosition) const;
  // Where a star is drawn in a sky seen from the origin once the layer has slid by `shift` (x, y):
  // its copy in the tile around the origin, so the sky is never used up.
  glm::vec3 PlaceShifted(const Star& star, glm::vec2 shift) const;

 private:
  StarfieldSettings _settings;
  std::vector<Star> _stars;
};

}  // namespace engine
