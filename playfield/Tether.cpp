#include "playfield/Tether.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "playfield/AbstractRefugee.h"

namespace Player {

namespace {

// Behind the figures, so the line runs under the astronaut and the member it tows.
constexpr float kBehind = 0.15f;
// How far a fully slack tether bows out, as a share of its length.
constexpr float kBowShare = 0.3f;
constexpr int kMaxSegments = 64;

}  // namespace

void Tether::DescribeFields(engine::FieldList& fields) {
  fields.Add("segments", Segments);
  fields.Add("thickness", Thickness);
  fields.Add("color", Color);
  fields.Add("emissive", Emissive);
}

void Tether::OnCreate() {
  Segments = std::clamp(Segments, 1, kMaxSegments);
  engine::Scene& scene = GetRuntime().GetScene();
  const nlohmann::json box = {{"shape", "box"}, {"size", {1.0, 1.0, 1.0}}};
  for (int i = 0; i < Segments; ++i) {
    engine::GameObject& piece = scene.CreateObject("TetherPiece", &GetGameObject());
    auto& mesh = piece.AddComponent<engine::MeshRenderer>();
    mesh.SetShape(box);
    mesh.Color = Color;
    mesh.Emissive = Emissive;
    piece.SetActive(false);
    _pieces.push_back(engine::RefTo(piece));
  }
}

const AbstractRefugee* Tether::Towed() const {
  for (const AbstractRefugee* member : GetGameObject().GetComponentsInChildren<AbstractRefugee>()) {
    if (member->GetUnitState() == EUnitState::Return && member->MainPlayerTr) return member;
  }
  return nullptr;
}

void Tether::OnFrame(float delta) {
  (void)delta;
  const AbstractRefugee* towed = Towed();
  Show(towed != nullptr);
  if (!towed) return;
  Place(Points(towed->MainPlayerTr->Position(), towed->GetTransform().Position(), towed->MinDist));
}

std::vector<glm::vec3> Tether::Points(glm::vec3 from, glm::vec3 to, float length) const {
  const glm::vec3 span = to - from;
  const float reach = glm::length(span);
  // Slack bows the line out to one side, most in the middle; a taut tether is straight.
  const float slack = length > 0.0f ? std::clamp(1.0f - reach / length, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 side = reach > 1e-5f ? glm::vec3(-span.y, span.x, 0.0f) / reach : glm::vec3(0.0f);
  const float bow = kBowShare * length * std::sqrt(slack);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(Segments) + 1);
  for (int i = 0; i <= Segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(Segments);
    points.push_back(from + span * t + side * (bow * 4.0f * t * (1.0f - t)));
  }
  return points;
}

void Tether::Place(const std::vector<glm::vec3>& points) {
  for (std::size_t i = 0; i < _pieces.size() && i + 1 < points.size(); ++i) {
    engine::GameObject* piece = _pieces[i].Get();
    if (!piece) continue;
    const glm::vec3 run = points[i + 1] - points[i];
    const float length = glm::length(run);
    engine::Transform& transform = piece->GetTransform();
    transform.SetPosition((points[i] + points[i + 1]) * 0.5f + glm::vec3(0.0f, 0.0f, kBehind));
    if (length > 1e-5f) transform.SetRotation(glm::rotation(glm::vec3(0, 1, 0), run / length));
    // A touch longer than its stretch, so the joints do not show gaps at the bends.
    transform.SetLocalScale({Thickness, length + Thickness, Thickness});
  }
}

void Tether::Show(bool shown) {
  if (shown == _shown) return;
  _shown = shown;
  for (const engine::Ref<engine::GameObject>& piece : _pieces) {
    if (engine::GameObject* object = piece.Get()) object->SetActive(shown);
  }
}

}  // namespace Player
