/*
 * Runs the astronaut's side of play and talks to the rest of the game mostly through events. Each
 * Tick first asks for the canisters and meteorites missing nearby, then drains the air, reports
 * it, checks for game over and applies the module's pull. A canister event refills the gauge that
 * Tick drains. IsPorter and _letGo together describe the tow: event handlers, the trigger and
 * LetGoOfTow change them, and a per-frame watch started in OnEnter turns their change into the
 * arrival event.
 */
#include "playfield/MainPlayer.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/rx/EveryFrame.h"
#include "framework/CameraManager.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "playfield/ShortPull.h"
#include "playfield/Vibration.h"

namespace Player {

namespace {

using GameClient::DataManager;
using GameClient::EventInfo;
using GameClient::EventManager;

constexpr const char* GET_AIR_LOG = " Player Get Air ! ";
constexpr const char* COMMAND_TAG = "Command";
constexpr float FRONT_FORCE = 3.0f;
constexpr float THRUSTER_LIFETIME = 0.5f;
constexpr float PICKUP_EFFECT_LIFETIME = 1.0f;

// Truncation toward zero that stays defined for any value: the air keeps falling after game
// over, and a float beyond the int range must not be converted as it is.
int TruncatedAir(float air) {
  constexpr float kIntLimit = 2147483648.0f;  // 2^31, exact in float
  if (std::isnan(air)) return 0;
  // The largest int, 2147483647, has no exact float, so 2^31 itself must already be clamped. The
  // lower test is strict because -2^31 does fit an int.
  if (air >= kIntLimit) return std::numeric_limits<int>::max();
  if (air < -kIntLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(air);
}

// World position of a transform; a root's is its local position, with no matrix built.
glm::vec3 WorldPosition(const engine::Transform& transform) {
  return transform.Parent() ? transform.Position() : transform.LocalPosition();
}

// This overload and the next let CountNear walk both lists, one of components and one of whole
// objects. A destroyed entry gives null.
const engine::Transform* TransformOf(const engine::Ref<Item::Oxygen>& entry) {
  const Item::Oxygen* canister = entry.Get();
  return canister ? &canister->GetTransform() : nullptr;
}

const engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& entry) {
  const engine::GameObject* object = entry.Get();
  return object ? &object->GetTransform() : nullptr;
}

// The lists far outgrow the cache and their objects lie scattered: asking for memory this many
// entries ahead lets the waits overlap.
constexpr std::size_t kPrefetchAhead = 16;

// Entries strictly nearer than `range`; destroyed entries are not in play and do not count.
template <class Entry>
int CountNear(const std::vector<Entry>& entries, const glm::vec3& centre, float range) {
  int count = 0;
  const std::size_t size = entries.size();
  for (std::size_t i = 0; i < size; ++i) {
    // The bound check keeps the look-ahead inside the list: with 20 entries, only indexes 0 to 3
    // prefetch, reaching 16 to 19.
    if (i + kPrefetchAhead < size) entries[i + kPrefetchAhead].Prefetch();
    const engine::Transform* transform = TransformOf(entries[i]);
    if (transform && glm::distance(centre, WorldPosition(*transform)) < range) ++count;
  }
  return count;
}

}  // namespace

void MainPlayer::DescribeFields(engine::FieldList& fields) {
  fields.Add("AirGauge", AirGauge);
  fields.Add("IsPorter", IsPorter);
  fields.AddReadOnly("Nudged", [this] { return Nudged; });
}

engine::Routine MainPlayer::OnEnter() {
  // Emptied first, so an object without a body does not keep a reference from an earlier entry;
  // PullTowardCommand checks for the empty one.
  _rigidBody2D = engine::Ref<engine::RigidBody2D>();
  if (engine::RigidBody2D* body = GetGameObject().GetComponent<engine::RigidBody2D>())
    _rigidBody2D = engine::RefTo(*body);
  if (GameClient::CameraManager* rig = GameClient::CameraManager::Instance())
    rig->SetTarget(GetTransform());
  _torque = DataManager::Instance().PlayerTorque;
  StartArrivalWatch();
  EventManager& events = EventManager::Instance();
  events.AddEvent(EventInfo::COLLIDE_AIRPOTION, GameClient::Callback<Item::Oxygen>::Of(
                                                    *this, &MainPlayer::EventCollideAirpotion));
  events.AddEvent(EventInfo::PLAYER_DOPORTER,
                  GameClient::Callback<>::Of(*this, &MainPlayer::EventPlayerDoPorter));
  co_await engine::NextFrame{};
}

engine::Routine MainPlayer::OnExit() {
  EventManager& events = EventManager::Instance();
  events.ClearEvent(EventInfo::COLLIDE_AIRPOTION);
  events.ClearEvent(EventInfo::PLAYER_DOPORTER);
  co_await engine::NextFrame{};
}

void MainPlayer::Tick(float delta) {
  CalculateAirPotion(delta);
  CalculateMeteorite(delta);
  // The drain is per second: a ratio of 2 over 0.5 s takes 1 unit. It comes before the report and
  // the game over check, so both see this tick's value. A gauge of 0.3 that loses 0.5 is reported
  // as 0, and then game over is raised at -0.2.
  AirGauge -= DataManager::Instance().AirDescRatio * delta;
  EventManager::Instance().InvokeEvent(EventInfo::AIRVALUE_CHANGE, TruncatedAir(AirGauge));
  CalculateAirGauge();
  PullTowardCommand();
}

void MainPlayer::PullTowardCommand() {
  engine::RigidBody2D* body = _rigidBody2D.Get();
  if (!IsPorter || !CommandTr || !body) return;
  const glm::vec3 pull =
      ShortPull::Acceleration(WorldPosition(GetTransform()), WorldPosition(*CommandTr));
  // Multiplying by the mass turns the acceleration into a force, so the pull moves a light and a
  // heavy body alike: 2 on a mass of 3 is a force of 6.
  if (pull != glm::vec3(0.0f)) body->AddForce(glm::vec2(pull.x, pull.y) * body->Mass);
}

void MainPlayer::CalculateAirPotion(float delta) {
  (void)delta;
  const DataManager& data = DataManager::Instance();
  // Counted afresh each tick, so canisters left behind stop counting without any bookkeeping. With
  // 10 wanted and 7 near, the event asks for 3; at 10 or more nothing is raised.
  _airCount =
      CountNear(*Items, WorldPosition(GetTransform()), static_cast<float>(data.DetectRange));
  if (_airCount < data.AirCount)
    EventManager::Instance().InvokeEvent(EventInfo::GENERATE_AIRPOTION, data.AirCount - _airCount);
}

void MainPlayer::CalculateMeteorite(float delta) {
  (void)delta;
  const DataManager& data = DataManager::Instance();
  _meteoriteCount =
      CountNear(*Meteorites, WorldPosition(GetTransform()), static_cast<float>(data.DetectRange));
  if (_meteoriteCount < data.MeteorCount) {
    EventManager::Instance().InvokeEvent(EventInfo::GENERATE_METEORITE,
                                         data.MeteorCount - _meteoriteCount);
  }
}

void MainPlayer::CalculateAirGauge() {
  // Exactly 0 is still alive; only a value below it ends the game. The negated test also lets NaN
  // through as not yet empty.
  if (_isDie || !(AirGauge < 0.0f)) return;
  // Set before the event goes out and not cleared by a refill, so later ticks with a falling gauge
  // cannot raise game over again.
  _isDie = true;
  GameClient::Vibrate(GetRuntime(), GameClient::Cue::GameOver);
  EventManager::Instance().InvokeEvent(EventInfo::PLAYER_GAMEOVER);
}

void MainPlayer::Control(PlayerDirection dir) {
  const float torque = DataManager::Instance().PlayerTorque;
  switch (dir) {
    case PlayerDirection::None:
      return;
    case PlayerDirection::Left:
      // Positive torque turns the body counter-clockwise, which is left; the right turn uses the
      // same size with the sign reversed.
      _rigidBody2D->AddTorque(torque);
      MakeThrusterEffect({0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
      return;
    case PlayerDirection::Right:
      _rigidBody2D->AddTorque(-torque);
      MakeThrusterEffect({0.0f, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f});
      return;
    case PlayerDirection::Front: {
      // The push follows the way the astronaut faces: turned a quarter to the left, it is about
      // (-3, 0).
      const glm::vec3 push = GetTransform().Up() * FRONT_FORCE;
      _rigidBody2D->AddForce({push.x, push.y});
      MakeThrusterEffect({0.04f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
      MakeThrusterEffect({-0.04f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
      return;
    }
  }
}

void MainPlayer::MakeThrusterEffect(const glm::vec3& localPosition,
                                    const glm::vec3& localEulerDegrees) {
  _puffs.Show(GetGameObject(), localPosition, localEulerDegrees, THRUSTER_LIFETIME);
}

void MainPlayer::EventCollideAirpotion(const Item::Oxygen& target) {
  GetRuntime().GetLog().Write(GET_AIR_LOG);
  GameClient::Vibrate(GetRuntime(), GameClient::Cue::Pickup);
  engine::GameObject& effect =
      GameClient::SceneGenerator::GeneratePrefab(GameClient::PrefabPath::PREFAB_YELLOW_EFFECT);
  // The effect stands where the canister was, not on the astronaut, and so stays behind as play
  // moves on.
  effect.GetTransform().SetPosition(WorldPosition(target.GetTransform()));
  GetRuntime().GetScene().DestroyAfter(effect, PICKUP_EFFECT_LIFETIME);
  // The gauge is set to the default and not added to, so a pickup at any level ends at the same
  // value.
  AirGauge = static_cast<float>(GameClient::DefaultValue::Air);
}

void MainPlayer::EventPlayerDoPorter() {
  GameClient::Vibrate(GetRuntime(), GameClient::Cue::Tow);
  IsPorter = true;
  _letGo = false;
}

void MainPlayer::LetGoOfTow() {
  if (!IsPorter) return;
  IsPorter = false;
  _letGo = true;
}

void MainPlayer::OnTriggerBegin(engine::GameObject& other) {
  if (!other.CompareTag(COMMAND_TAG)) return;
  // Tested before the flag is cleared, so reaching the module with nobody in tow gives no cue. The
  // arrival event itself comes from the watch, once it sees the flag down.
  if (IsPorter) GameClient::Vibrate(GetRuntime(), GameClient::Cue::Delivery);
  IsPorter = false;
}

void MainPlayer::StartArrivalWatch() {
  // The stream ends with this component, so the sink never outlives it.
  engine::EveryFrame(*this)
      // A tow let go of out in the field reads as still carrying, so only the module delivers.
      .Select([](MainPlayer& player) { return player.IsPorter || player._letGo; })
      .DistinctUntilChanged()
      .Where([](bool carrying) { return !carrying; })
      .Subscribe([](bool) { EventManager::Instance().InvokeEvent(EventInfo::PLAYER_ARRIVE); });
}

}  // namespace Player
