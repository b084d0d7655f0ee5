#pragma once
// The ghost of your best: a see-through astronaut flying the best run of this seed beside the
// player. It is only a look: no body, no collider, no trigger; nothing in play can meet it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "framework/GhostPath.h"

namespace Player {

class Ghost : public engine::Component {
 public:
  static constexpr float ALPHA = 0.45f;
  static constexpr glm::vec3 TINT{0.6f, 0.85f, 1.0f};
  static constexpr glm::vec3 GLOW{0.1f, 0.2f, 0.35f};

  // Builds the look from the astronaut's: a translucent copy of every mesh below it, placed as
  // there; nothing else of it (its body, colliders and parts) is taken.
  void CopyLook(const engine::GameObject& astronaut);
  void SetPath(GameClient::GhostPath path) { _path = std::move(path); }
  // Stands where the best run was `step` steps into play; gone once that run was home.
  void Follow(std::uint64_t step);

  const GameClient::GhostPath& Path() const { return _path; }
  bool HasFrameCallback() const override { return false; }
  void DescribeFields(engine::FieldList& fields) override;

 private:
  GameClient::GhostPath _path;
};

}  // namespace Player
