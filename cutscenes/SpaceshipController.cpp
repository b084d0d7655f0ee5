#include "cutscenes/SpaceshipController.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "playfield/SpreadAngles.h"

namespace {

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
}

void SpaceshipController::OnFirstRun() {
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
  for (std::size_t i = 1; i < points.size(); ++i)
    waypoints.push_back(points[i]->GetTransform().LocalPosition());
  ship->SetLocalPosition(points[0]->GetTransform().LocalPosition());

  engine::TweenTiming timing{.Speed = FLIGHT_SPEED, .Easing = engine::Ease::OutQuart};
  timing.OnComplete = [this] { StartRoutine(SpaceShipBoom()); };
  TweensOf(GetRuntime())
      .LocalPath(*ship, std::move(waypoints), engine::PathKind::Linear, PATH_RESOLUTION,
                 std::nullopt, std::move(timing), this);
}

engine::Routine SpaceshipController::SpaceShipBoom() {
  co_await engine::WaitSeconds{BURST_DELAY};
  BurstSteam();
  co_await engine::WaitSeconds{BREAK_DELAY};
  SwapModels();
  ThrowParts();
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::DISPLAY_DONE);
}

void SpaceshipController::BurstSteam() {
  engine::Transform* group = steamGroup.Get();
  if (!group) return;
  for (engine::ParticleEffect* effect :
       group->GetGameObject().GetComponentsInChildren<engine::ParticleEffect>()) {
    effect->Stop();
    effect->Play();
  }
}

void SpaceshipController::SwapModels() {
  engine::Transform* hull = ship.Get();
  if (!hull) return;
  engine::GameObject* broken = DirectChild(*hull, BROKEN_MODEL);
  engine::GameObject* intact = DirectChild(*hull, INTACT_MODEL);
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
    const float distance = random.Range(PART_MIN_DISTANCE, PART_MAX_DISTANCE);
    engine::Transform& transform = part.GetTransform();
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

void SpaceshipController::Warn(const char* what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": SpaceshipController " + what);
}
