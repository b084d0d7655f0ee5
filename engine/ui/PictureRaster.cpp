/*
 * Renders a picture on the CPU into an RGBA surface with smoothed edges. For each pixel centre,
 * RasterizePicture asks ShapeDistance how far away every shape's edge is, turns that into coverage
 * and lets PaintOver blend the colours in list order. Distances are measured in the unit box, so
 * shapes stretch with a non-square picture.
 */
#include "engine/ui/PictureRaster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Signed distances in unit-box coordinates: negative inside.
struct ShapeDistance {
  glm::vec2 P;

  float operator()(const PictureCircle& circle) const {
    return glm::length(P - circle.Centre) - circle.Radius;
  }
  float operator()(const PictureRing& ring) const {
    const float halfThickness = ring.Thickness * 0.5f;
    // Distance from the band's middle line, less half the band. With radius 0.4 and thickness
    // 0.05, a point 0.39 from the centre gives |0.39 - 0.375| - 0.025 = -0.01, inside.
    return std::abs(glm::length(P - ring.Centre) - (ring.Radius - halfThickness)) - halfThickness;
  }
  float operator()(const PictureRoundedRect& rect) const {
    const glm::vec2 half = (rect.Max - rect.Min) * 0.5f;
    // Limited to half the shorter side, so opposite corners cannot overlap.
    const float radius = std::min(rect.CornerRadius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(P - (rect.Min + rect.Max) * 0.5f) - half + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  }
  float operator()(const PicturePolygon& polygon) const {
    float nearest = INFINITY;
    bool inside = false;
    const auto& points = polygon.Points;
    // Starting j at the last point includes the closing edge.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2 a = points[j];
      const glm::vec2 b = points[i];
      const glm::vec2 edge = b - a;
      const float along = std::clamp(glm::dot(P - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::length(P - (a + edge * along)));
      // Each edge crossed to the right of P flips the state. Comparing both ends with the same >
      // counts a shared vertex consistently and skips horizontal edges, so the division never sees
      // b.y equal to a.y.
      if ((a.y > P.y) != (b.y > P.y) && P.x < a.x + (P.y - a.y) / (b.y - a.y) * edge.x) {
        inside = !inside;
      }
    }
    return inside ? -nearest : nearest;
  }
};

// Straight-alpha "over": the shape's colour with `coverage` onto what is already there.
void PaintOver(glm::vec4& destination, const SDL_Color& colour, float coverage) {
  const float alpha = colour.a / 255.0f * coverage;
  // Also keeps outAlpha above zero for the division below.
  if (alpha <= 0.0f) return;
  const glm::vec3 source = glm::vec3(colour.r, colour.g, colour.b) / 255.0f;
  const float outAlpha = alpha + destination.w * (1.0f - alpha);
  const glm::vec3 outColour =
      (source * alpha + glm::vec3(destination) * destination.w * (1.0f - alpha)) / outAlpha;
  destination = glm::vec4(outColour, outAlpha);
}

Uint8 ToByte(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SurfacePtr RasterizePicture(const Picture& picture, glm::ivec2 pixelSize) {
  if (pixelSize.x < 1 || pixelSize.y < 1) {
    throw std::invalid_argument("a picture needs at least 1x1 pixels, got " +
                                std::to_string(pixelSize.x) + "x" + std::to_string(pixelSize.y));
  }
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, pixelSize.x, pixelSize.y, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("cannot create picture: ") + SDL_GetError());

  const glm::vec2 size(pixelSize);
  // One pixel's extent in unit-box terms, averaged over both axes for non-square pictures.
  const float pixelInUnits = 1.0f / std::sqrt(size.x * size.y);
  SDL_LockSurface(surface.get());
  for (int y = 0; y < pixelSize.y; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < pixelSize.x; ++x) {
      // Row 0 is the top of the surface but unit y points up, hence the flip: with 4 rows, row 0
      // samples y = 0.875 and row 3 samples 0.125.
      const glm::vec2 unit{(x + 0.5f) / size.x, 1.0f - (y + 0.5f) / size.y};
      glm::vec4 pixel(0.0f);
      for (const PictureShape& shape : picture.Shapes) {
        const float distance = std::visit(ShapeDistance{unit}, shape.Geometry);
        // An edge through the pixel centre gives half coverage. At 100x100 a pixel is 0.01 units,
        // so coverage runs from 1 at distance -0.005 to 0 at 0.005.
        PaintOver(pixel, shape.Colour, std::clamp(0.5f - distance / pixelInUnits, 0.0f, 1.0f));
      }
      Uint8* out = row + x * 4;
      // RGBA32 fixes the byte order as red, green, blue, alpha on any platform.
      out[0] = ToByte(pixel.x);
      out[1] = ToByte(pixel.y);
      out[2] = ToByte(pixel.z);
      out[3] = ToByte(pixel.w);
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace engine
