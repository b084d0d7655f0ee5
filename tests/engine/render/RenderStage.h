/*
 * Gives render tests a small scene they can draw and then measure as pixel colours. A test places
 * objects with Box, calls Frame to step the runtime and copy the target into image, then asks At,
 * Count or CountNotBackground about that copy. A change to the scene shows in those answers only
 * after the next Frame.
 */
#pragma once
// A headless runtime with the standard subsystems and the render system, drawing into a small
// software target, with a camera at (0, 0, -10) looking along +z.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"

namespace engine::testing {

struct Rgb {
  int R, G, B;
  bool operator==(const Rgb&) const = default;
};

class RenderStage {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 90;

  RenderStage() {
    InstallStandardSubsystems(runtime);
    InstallRender(runtime);
    // Find's result is dereferenced at once, so a RenderSurface must be registered by this point.
    runtime.Find<RenderSurface>()->SetTarget(target.Renderer(), kWidth, kHeight);
    GameObject& eye = runtime.GetScene().CreateObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &eye.AddComponent<Camera>();
  }

  GameObject& Box(const std::string& name, glm::vec3 position, glm::vec4 color,
                  glm::vec3 size = glm::vec3(2.0f), GameObject* parent = nullptr) {
    GameObject& object = runtime.GetScene().CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.SetShape({{"shape", "box"}, {"size", {size.x, size.y, size.z}}});
    mesh.Color = color;
    return object;
  }

  // Runs one frame and reads what it drew.
  void Frame() {
    runtime.Step(1.0f / 60.0f);
    std::string error;
    ASSERT_TRUE(ReadPixels(target.Renderer(), image, error)) << error;
  }

  Rgb At(int x, int y) const {
    // Four bytes per pixel, row by row: in a 160-wide image, (3, 2) starts at (2 * 160 + 3) * 4 =
    // 1292. The caller keeps x and y inside the image.
    const std::size_t at = (static_cast<std::size_t>(y) * image.Width + x) * 4;
    return {image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2]};
  }
  Rgb Background() const {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {channel(camera->Background.r), channel(camera->Background.g),
            channel(camera->Background.b)};
  }
  // Pixels of columns [x0, x1) that pass `test`.
  int Count(int x0, int x1, const std::function<bool(Rgb)>& test) const {
    int count = 0;
    for (int y = 0; y < image.Height; ++y) {
      for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
    }
    return count;
  }
  int CountNotBackground() const {
    return Count(0, kWidth, [this](Rgb p) { return !(p == Background()); });
  }

  // Declared before runtime, so it is destroyed after it and its renderer outlives the surface's
  // use of it.
  SoftwareTarget target{kWidth, kHeight};
  Runtime runtime{VOIDRIFT_TEST_DIR "/render/data", 1};
  Camera* camera = nullptr;
  RgbaImage image;
};

inline bool RedDominant(Rgb p) {
  // Strict on both sides: (120, 39, 39) passes since 120 > 117, while (120, 40, 0) fails.
  return p.R > 100 && p.R > 3 * p.G && p.R > 3 * p.B;
}
inline bool Bright(Rgb p) {
  return p.R > 30 || p.G > 30 || p.B > 40;
}

}  // namespace engine::testing
