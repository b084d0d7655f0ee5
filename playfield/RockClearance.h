#pragma once
// Canisters are never left inside or behind a rock, where they are seen and cannot be taken: one
// that overlaps a rock as drawn, with room for the astronaut to reach it, is moved straight out
// from the rock's centre. Run after each placement of either.

#include "playfield/MeteoriteFactory.h"
#include "playfield/Oxygen.h"

namespace Factory {

// The gap kept between a canister's glow and a rock's outline.
constexpr float kCanisterRockGap = 0.4f;

void KeepCanistersClearOfRocks(const Item::OxygenList& canisters, const MeteoriteList& rocks);

// How far the object's meshes reach from its centre, as drawn (0 when it has none).
float DrawnRadius(const engine::GameObject& object);

}  // namespace Factory
