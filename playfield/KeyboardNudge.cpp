#include "playfield/KeyboardNudge.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "playfield/MainPlayer.h"

namespace Player {

namespace {

constexpr float NUDGE_STEP = 1.0f;

}  // namespace

void KeyboardNudge::OnFrame(float delta) {
  (void)delta;
  // A paused game holds the world: nothing in it moves, the astronaut neither.
  if (const auto* physics = GetRuntime().Find<engine::PhysicsWorld>(); physics && physics->IsHeld())
    return;
  const engine::Input& input = GetRuntime().GetInput();
  glm::vec3 offset{0.0f};
  if (input.KeyHeld("left")) offset.x -= NUDGE_STEP;
  if (input.KeyHeld("right")) offset.x += NUDGE_STEP;
  if (input.KeyHeld("up")) offset.y += NUDGE_STEP;
  if (input.KeyHeld("down")) offset.y -= NUDGE_STEP;
  if (offset == glm::vec3(0.0f)) return;
  // A game moved by hand is an assisted one: its time is no record.
  if (auto* player = GetGameObject().GetComponent<MainPlayer>()) player->Nudged = true;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + offset);
}

}  // namespace Player
