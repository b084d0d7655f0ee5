/*
 * Flies the ship along its path, times a meteorite to hit it, then breaks it up. OnFirstRun places
 * the ship, hides the crew, schedules the meteorite and starts the flight tween. The end of that
 * tween starts SpaceShipBoom, which bursts the steam, swaps the models, throws parts and crew and
 * finally raises DISPLAY_DONE. The meteorite runs on its own timers, so it meets the ship only
 * because both sides use the same flight length and BURST_DELAY.
 */
#include "cutscenes/SpaceshipController.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "playfield/SpreadAngles.h"

namespace {

// Throws instead of returning null, so callers can use the reference without a check.
engine::Tweens& TweensOf(engine::Runtime& runtime) {
  if (engine::Tweens* tweens = runtime.Find<engine::Tweens>()) return *tweens;
  throw std::logic_error("SpaceshipController needs the tweens: call InstallTweens first");
}

engine::GameObject* DirectChild(const engine::Transform& parent, std::string_view name) {
  for (const auto& child : parent.Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

}  // namespace

void SpaceshipController::DescribeFields(engine::FieldList& fields) {
  fields.Add("pathGroup", pathGroup);
  fields.Add("ship", ship);
  fields.Add("steamGroup", steamGroup);
  fields.Add("partGroup", partGroup);
  fields.Add("meteorite", meteorite);
  fields.Add("crewGroup", crewGroup);
}

void SpaceshipController::OnFirstRun() {
  // Without a ship or path no flight starts, and since the break-up hangs on the flight's end,
  // DISPLAY_DONE is not raised either.
  if (!ship || !pathGroup) {
    Warn("has no ship or no pathGroup");
    return;
  }
  const auto& points = pathGroup->Children();
  if (points.empty()) {
    Warn("has an empty pathGroup");
    return;
  }
  // The parent's origin comes first: child 0 is the start, not a waypoint.
  std::vector<glm::vec3> waypoints{glm::vec3(0.0f)};
  // With children A, B and C the ship starts at A and flies to the origin, then B, then C. With A
  // alone the origin is the whole route.
  for (std::size_t i = 1; i < points.size(); ++i)
    waypoints.push_back(points[i]->GetTransform().LocalPosition());
  // Must precede the length sum below, which measures from the ship's current position.
  ship->SetLocalPosition(points[0]->GetTransform().LocalPosition());
  HideCrew();
  // The flight's time follows from its length, as the speed-based tween takes it.
  float length = 0.0f;
  // Adds up the straight legs, which fits the Linear path of the tween. From (0, 0, -30) through
  // the origin to (0, 0, 10) the length is 30 + 10 = 40, and the time is 40 / FLIGHT_SPEED.
  glm::vec3 from = ship->LocalPosition();
  for (const glm::vec3& to : waypoints) {
    length += glm::distance(from, to);
    from = to;
  }
  // Has to come before the tween call, which moves the waypoints away and leaves no last point to
  // read.
  SendMeteorite(waypoints.back(), length / FLIGHT_SPEED);

  engine::TweenTiming timing{.Speed = FLIGHT_SPEED, .Easing = engine::Ease::OutQuart};
  timing.OnComplete = [this] { StartRoutine(SpaceShipBoom()); };
  TweensOf(GetRuntime())
      .LocalPath(*ship, std::move(waypoints), engine::PathKind::Linear, PATH_RESOLUTION,
                 std::nullopt, std::move(timing), this);
}

engine::Routine SpaceshipController::SpaceShipBoom() {
  // The same delay is part of the meteorite's arrival time, so the steam bursts as the rock hits.
  // Changing it here alone would separate the two.
  co_await engine::WaitSeconds{BURST_DELAY};
  BurstSteam();
  co_await engine::WaitSeconds{BREAK_DELAY};
  SwapModels();
  ThrowParts();
  ThrowCrew();
  // Raised once the throws have been started, not when they have landed; parts and crew are still
  // in flight for the listeners.
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::DISPLAY_DONE);
}

void SpaceshipController::BurstSteam() {
  engine::Transform* group = steamGroup.Get();
  if (!group) return;
  for (engine::ParticleEffect* effect :
       group->GetGameObject().GetComponentsInChildren<engine::ParticleEffect>()) {
    // Stopped first so that an effect already running starts over.
    effect->Stop();
    effect->Play();
  }
}

void SpaceshipController::SwapModels() {
  engine::Transform* hull = ship.Get();
  if (!hull) return;
  engine::GameObject* broken = DirectChild(*hull, BROKEN_MODEL);
  engine::GameObject* intact = DirectChild(*hull, INTACT_MODEL);
  // A missing model is logged, and the one that was found is still switched.
  if (!broken || !intact) Warn("has a ship without SpaceOrigin or SpaceBreak");
  if (broken) broken->SetActive(true);
  if (intact) intact->SetActive(false);
}

void SpaceshipController::ThrowParts() {
  engine::Transform* group = partGroup.Get();
  if (!group) return;
  // Copied: showing a part must not disturb the walk over the children.
  const std::vector<std::shared_ptr<engine::GameObject>> parts = group->Children();
  engine::Random& random = GetRuntime().GetRandom();
  engine::Tweens& tweens = TweensOf(GetRuntime());
  // Every part gets its own angle; ten or fewer parts draw the ten of the ring.
  const int count = std::max(PART_ANGLES, static_cast<int>(parts.size()));
  const std::vector<float> angles = DrawSpreadAngles(random, count, SHIP_PART_SPREAD);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    engine::GameObject& part = *parts[i];
    part.SetActive(true);
    // Drawn after all the angles and before this part's tumble. Moving this draw would change the
    // values that follow it for the same random sequence.
    const float distance = random.Range(PART_MIN_DISTANCE, PART_MAX_DISTANCE);
    engine::Transform& transform = part.GetTransform();
    // The move is set by speed, so a part with a farther goal travels longer, while the tumble
    // lasts PART_TUMBLE_SECONDS for all parts.
    tweens.MoveLocal(transform, SpreadDirection(angles[i]) * distance,
                     {.Speed = PART_SPEED, .Easing = engine::Ease::InOutSine}, this);
    // Drawn one by one: the order x, y, z is part of the sequence of draws.
    glm::vec3 tumble;
    tumble.x = random.Range(-180.0f, 180.0f);
    tumble.y = random.Range(-180.0f, 180.0f);
    tumble.z = random.Range(-180.0f, 180.0f);
    tweens.RotateLocal(transform, tumble,
                       {.Duration = PART_TUMBLE_SECONDS, .Easing = engine::Ease::OutQuart}, this);
  }
}

void SpaceshipController::SendMeteorite(const glm::vec3& impactLocal, float flightSeconds) {
  engine::Transform* rock = meteorite.Get();
  if (!rock) return;
  rock->GetGameObject().SetActive(false);
  // Works back from the impact at flightSeconds + BURST_DELAY. If that were 7 s and
  // METEORITE_SECONDS 3 s, the rock would start at 4 s and travel for 3 s. With an impact at 2 s
  // the start is held at 0 and the travel shortened to 2 s, so it still arrives on time.
  const float start = std::max(0.0f, flightSeconds + BURST_DELAY - METEORITE_SECONDS);
  const float travel = flightSeconds + BURST_DELAY - start;
  // Looks the meteorite up again when the delay is over, because the pointer taken above may be
  // stale by then.
  CallLater(start, [this] {
    if (engine::Transform* shown = meteorite.Get()) shown->GetGameObject().SetActive(true);
  });
  engine::Tweens& tweens = TweensOf(GetRuntime());
  // Taken as the ship's parent sees it: the meteorite shares the ship's parent.
  engine::TweenTiming timing{.Duration = travel, .Delay = start, .Easing = engine::Ease::Linear};
  timing.OnComplete = [this] {
    if (engine::Transform* hit = meteorite.Get()) hit->GetGameObject().SetActive(false);
  };
  tweens.MoveLocal(*rock, impactLocal, std::move(timing), this);
  tweens.RotateLocal(*rock, glm::vec3(220.0f, 140.0f, 300.0f),
                     {.Duration = travel, .Delay = start, .Easing = engine::Ease::Linear}, this);
}

void SpaceshipController::HideCrew() {
  engine::Transform* crew = crewGroup.Get();
  if (!crew) return;
  // Hides the members themselves, not their group, because ThrowCrew later shows them one by one.
  for (const auto& member : crew->Children()) member->SetActive(false);
}

void SpaceshipController::ThrowCrew() {
  engine::Transform* crew = crewGroup.Get();
  engine::Transform* hull = ship.Get();
  if (!crew || !hull) return;
  // A world position, as the crew may hang under a different parent from the ship.
  const glm::vec3 breach = hull->Position();
  engine::Tweens& tweens = TweensOf(GetRuntime());
  // Copied: showing a member must not disturb the walk over the children.
  const std::vector<std::shared_ptr<engine::GameObject>> members = crew->Children();
  for (const std::shared_ptr<engine::GameObject>& member : members) {
    engine::Transform& transform = member->GetTransform();
    // Read before the member is moved to the breach; this local position is the goal it flies back
    // out to.
    const glm::vec3 place = transform.LocalPosition();
    // Moved while still hidden, so the member first appears at the breach and not at its final
    // place.
    transform.SetPosition(breach);
    member->SetActive(true);
    tweens.MoveLocal(transform, place,
                     {.Duration = CREW_THROW_SECONDS, .Easing = engine::Ease::OutCubic}, this);
  }
}

void SpaceshipController::Warn(const char* what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": SpaceshipController " + what);
}
