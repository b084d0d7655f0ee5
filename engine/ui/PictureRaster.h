// Turning a procedural picture into pixels.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"
#include "engine/ui/SdlHandles.h"

namespace engine {

// An SDL_PIXELFORMAT_RGBA32 surface of that size, transparent where no shape covers it, with
// anti-aliased edges. The unit box spans the whole surface, y up. Throws std::invalid_argument
// for a size below 1 pixel, std::runtime_error when SDL cannot allocate the surface.
SurfacePtr RasterizePicture(const Picture& picture, glm::ivec2 pixelSize);

}  // namespace engine
