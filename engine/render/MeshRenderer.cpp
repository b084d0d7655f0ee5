/*
 * Ties a mesh renderer's template fields to its mesh and keeps it in the render system's draw list
 * from OnCreate to OnDestroy. Writing the shape field leads to SetShape, which gets the mesh and
 * turns a bad description into a FieldError.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/BlendModeField.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeDesc.h"
#include "engine/runtime/Runtime.h"

namespace engine {

nlohmann::json FieldCodec<ShapeField>::Read(const ShapeField& field) {
  return field.Owner->Shape();
}

void FieldCodec<ShapeField>::Write(ShapeField& field, const nlohmann::json& json,
                                   const ReferenceResolver&) {
  field.Owner->SetShape(json);
}

void MeshRenderer::DescribeFields(FieldList& fields) {
  fields.Add("shape", _shapeField);
  fields.Add("color", Color);
  fields.Add("emissive", Emissive);
  fields.Add("blend", Blend);
  fields.Add("depthBias", DepthBias);
}

void MeshRenderer::OnCreate() {
  if (RenderSystem* system = GetRuntime().Find<RenderSystem>())
    system->MeshRenderers().Add(*this, _drawSlot);
}

void MeshRenderer::OnDestroy() {
  // A renderer that was never listed still has an absent slot, and Remove then does nothing.
  if (RenderSystem* system = GetRuntime().Find<RenderSystem>())
    system->MeshRenderers().Remove(_drawSlot);
}

void MeshRenderer::SetShape(const nlohmann::json& description) {
  try {
    RenderSystem* system = GetRuntime().Find<RenderSystem>();
    // Without a render system nothing draws, but the description is still checked.
    _mesh = system ? system->Meshes().Get(description)
                   : std::make_shared<const Mesh>(MakeShape(description));
  } catch (const std::invalid_argument& e) {
    throw FieldError(e.what());
  }
  // Stored only once the mesh exists, so a rejected description leaves the old mesh and the old
  // description together.
  _shape = description;
}

}  // namespace engine
