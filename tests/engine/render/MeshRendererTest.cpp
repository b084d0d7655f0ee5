/*
 * Loads templates into a RenderStage and checks what their MeshRenderers end up with: colours,
 * blend mode, shape description and mesh. Equal shape descriptions must lead to one shared mesh,
 * and bad ones to an error that leaves no trace in the scene or on the screen. The last test goes
 * in through SetShape instead, where a failure must leave the renderer as it was.
 */
#include "engine/render/MeshRenderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "tests/engine/render/RenderStage.h"

namespace engine {
namespace {

using testing::RenderStage;

// The component pointer is dereferenced unchecked, so the template's root object must carry a
// MeshRenderer.
MeshRenderer& Instantiate(RenderStage& stage, const std::string& path) {
  return *stage.runtime.Instantiate(path).GetComponent<MeshRenderer>();
}

TEST(MeshRendererTest, TemplateFieldsSetTheLook) {
  RenderStage stage;
  MeshRenderer& rock = Instantiate(stage, "Rocks/DarkRock");
  ASSERT_NE(rock.GetMesh(), nullptr);
  EXPECT_GT(rock.GetMesh()->TriangleCount(), 0u);
  EXPECT_EQ(rock.Color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  EXPECT_EQ(rock.Emissive, glm::vec3(0.1f, 0.0f, 0.0f));
  EXPECT_EQ(rock.Blend, BlendMode::Additive);
  EXPECT_EQ(rock.Shape()["seed"], 2);
}

TEST(MeshRendererTest, RenderersOfOneLookShareOneMesh) {
  RenderStage stage;
  std::vector<MeshRenderer*> grey;
  for (int i = 0; i < 5; ++i) grey.push_back(&Instantiate(stage, "Rocks/GreyRock"));
  grey.push_back(&Instantiate(stage, "Rocks/GreyRockKeysReordered"));
  MeshRenderer& dark = Instantiate(stage, "Rocks/DarkRock");

  for (const MeshRenderer* rock : grey) EXPECT_EQ(rock->GetMesh(), grey[0]->GetMesh());
  EXPECT_NE(dark.GetMesh(), grey[0]->GetMesh());
  // Seven renderers, two meshes: the six grey ones share one whatever the order of their keys, and
  // the dark one has its own.
  EXPECT_EQ(stage.runtime.Find<RenderSystem>()->Meshes().Size(), 2u);
}

TEST(MeshRendererTest, BadLooksInATemplateNameTheFileAndPlace) {
  struct Case {
    const char* path;
    std::vector<std::string> expected;  // pieces of the message
  };
  const Case cases[] = {
      {"Rocks/NegativeRadius", {"NegativeRadius.json", "/components/0/shape", "radius"}},
      {"Rocks/UnknownShape",
       {"UnknownShape.json", "/components/0/shape", "unknown shape \"blob\""}},
      {"Rocks/MisspeltParameter",
       {"MisspeltParameter.json", "/children/0/components/0/shape", "\"segmnts\""}},
      {"Rocks/UnknownBlend", {"UnknownBlend.json", "/components/0/blend", "\"glow\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new stage for each case, so an object or draw entry left by one failure cannot show up in
    // the next.
    RenderStage stage;
    try {
      stage.runtime.Instantiate(c.path);
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      const std::string message = e.what();
      for (const std::string& piece : c.expected)
        EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
    // The half-built object is gone and nothing of it stays listed for drawing.
    EXPECT_TRUE(stage.runtime.GetScene().Find("Broken") == nullptr);
    stage.Frame();
    EXPECT_EQ(stage.CountNotBackground(), 0);
  }
}

TEST(MeshRendererTest, ABadShapeFromCodeKeepsTheOldOne) {
  RenderStage stage;
  GameObject& box = stage.Box("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  auto& renderer = *box.GetComponent<MeshRenderer>();
  const Mesh* before = renderer.GetMesh();
  // A box without a size is refused. The old description must survive along with the old mesh,
  // which is why the size key is still expected below.
  EXPECT_THROW(renderer.SetShape({{"shape", "box"}}), FieldError);
  EXPECT_EQ(renderer.GetMesh(), before);
  EXPECT_EQ(renderer.Shape()["shape"], "box");
  EXPECT_TRUE(renderer.Shape().contains("size"));
}

}  // namespace
}  // namespace engine
