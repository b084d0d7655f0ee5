/*
 * Works out who is being towed by comparing each view with what was remembered from the one
 * before. Update() does all the judging and the queries only read the flags it leaves. Call it
 * once per view, in order.
 */
#include "autopilot/CrewWatch.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Autopilot {

namespace {

constexpr float kStill = 1e-4f;
constexpr float kTetherSlack = 0.05f;

}  // namespace

void CrewWatch::Update(const FieldView& view) {
  for (auto& [type, member] : _members) member.InSight = false;
  for (const CrewSighting& crew : view.Crew) {
    Member& member = _members[crew.Type];
    member.InSight = true;
    const bool moved = member.Seen && glm::length(crew.Position - member.LastPosition) > kStill;
    const float distance = glm::length(crew.Position - view.Astronaut);
    if (!member.Reached && !crew.ArrowShown) {
      member.Reached = true;
      member.InTow = true;
    } else if (member.Reached) {
      // Moving at a distance between 4.95 and 5.05 counts as towed, and standing still beyond 5.1
      // as left behind. Anything else keeps the earlier answer.
      if (moved && std::fabs(distance - kTether) < kTetherSlack) member.InTow = true;
      if (!moved && distance > kTether + 2.0f * kTetherSlack) member.InTow = false;
    }
    member.LastPosition = crew.Position;
    member.Seen = true;
  }
  // A member reached and then gone from sight has climbed into the command module.
  for (auto& [type, member] : _members) {
    if (member.Reached && !member.InSight) member.InTow = false;
  }
}

// A type not sighted yet answers false, and asking adds no entry.
bool CrewWatch::InTow(GameClient::EUnitType type) const {
  const auto found = _members.find(type);
  return found != _members.end() && found->second.InTow;
}

bool CrewWatch::Reached(GameClient::EUnitType type) const {
  const auto found = _members.find(type);
  return found != _members.end() && found->second.Reached;
}

bool CrewWatch::AnyInTow() const {
  for (const auto& [type, member] : _members) {
    if (member.InTow) return true;
  }
  return false;
}

}  // namespace Autopilot
