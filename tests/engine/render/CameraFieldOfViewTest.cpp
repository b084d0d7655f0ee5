#include <cmath>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace engine {
namespace {

float HalfTanX(const Camera& camera, int width, int height) {
  return std::tan(glm::radians(camera.FieldOfViewFor(width, height)) * 0.5f) *
         static_cast<float>(width) / static_cast<float>(height);
}

// At the reference aspect and wider the vertical view is the camera's own (a wide phone sees
// more at the sides); narrower, the sides stay where the reference puts them (a tablet sees more
// above and below).
TEST(CameraFieldOfView, KeepsTheReferenceWidthOnNarrowerScreens) {
  Camera camera;
  camera.FieldOfView = 60.0f;
  const float referenceHalfTanX = HalfTanX(camera, 1280, 720);
  const struct {
    const char* Name;
    int Width, Height;
    bool Widened;
  } screens[] = {{"16:9", 1920, 1080, false},
                 {"19.5:9", 2532, 1170, false},
                 {"20:9", 2400, 1080, false},
                 {"4:3", 2048, 1536, true},
                 {"upright", 1170, 2532, true}};
  for (const auto& screen : screens) {
    const float fov = camera.FieldOfViewFor(screen.Width, screen.Height);
    if (screen.Widened) {
      EXPECT_GT(fov, 60.0f) << screen.Name;
      EXPECT_NEAR(HalfTanX(camera, screen.Width, screen.Height), referenceHalfTanX, 1e-4f)
          << screen.Name;
    } else {
      EXPECT_FLOAT_EQ(fov, 60.0f) << screen.Name;
    }
  }
}

}  // namespace
}  // namespace engine
