#pragma once
// Draws a procedural mesh at its object's transform. The look is data:
//   {"type": "MeshRenderer", "shape": {"shape": "rock", "radius": 2, "seed": 7},
//    "color": [0.5, 0.45, 0.4, 1], "emissive": [0, 0, 0], "blend": "opaque", "depthBias": 0}

#include <cstddef>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer;

// The "shape" field: writing it builds the mesh through its renderer, so a bad description is
// reported at its place in the template.
struct ShapeField {
  MeshRenderer* Owner;
};

template <>
struct FieldCodec<ShapeField> {
  static nlohmann::json Read(const ShapeField& field);
  static void Write(ShapeField& field, const nlohmann::json& json, const ReferenceResolver&);
};

class MeshRenderer : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  // Takes the mesh for a shape description from the render system's cache (built there on first
  // use). Throws FieldError saying what is wrong with the description; the old shape stays then.
  void SetShape(const nlohmann::json& description);
  const nlohmann::json& Shape() const { return _shape; }
  // nullptr until a shape is set.
  const Mesh* GetMesh() const { return _mesh.get(); }

  // Lit colour is Color.rgb * light + Emissive; alpha only counts for additive blending.
  glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec3 Emissive{0.0f};
  BlendMode Blend = BlendMode::Opaque;
  // Units nearer the camera it counts as when triangles are sorted: a figure inside a hull shows.
  float DepthBias = 0.0f;

 private:
  ShapeField _shapeField{this};
  nlohmann::json _shape;
  std::shared_ptr<const Mesh> _mesh;
  std::size_t _drawSlot = DrawList<MeshRenderer>::kAbsent;
};

}  // namespace engine
