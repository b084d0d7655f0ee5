#include "playfield/AbstractRefugee.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "framework/Callback.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "playfield/MainPlayer.h"

namespace Player {

namespace {

using GameClient::DialogueData;
using GameClient::DialogueEventType;
using GameClient::EventInfo;
using GameClient::EventManager;

// distance / reference, at most 1; a member measured at the origin (reference 0) gives 0 when the
// distance is 0 too, not 0 / 0.
float ClampedFraction(float distance, float reference) {
  if (distance >= reference) return distance > 0.0f ? 1.0f : 0.0f;
  return distance / reference;
}

// Zero for a (near) zero vector, where the direction is undefined.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

constexpr const char* CHIME = "Chime";
constexpr float BOARD_SECONDS = 0.8f;

std::vector<DialogueData> LinesOfType(const std::vector<DialogueData>& lines,
                                      DialogueEventType type) {
  std::vector<DialogueData> result;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(result),
               [type](const DialogueData& line) { return line.EventType == type; });
  return result;
}

// The touched shape may sit on a child of the astronaut's body; the body's object bears the tag.
bool IsBodyTagged(engine::GameObject& other, std::string_view tag) {
  if (other.CompareTag(tag)) return true;
  for (engine::Transform* t = &other.GetTransform(); t; t = t->Parent()) {
    engine::GameObject& object = t->GetGameObject();
    if (object.GetComponent<engine::RigidBody2D>()) return object.CompareTag(tag);
  }
  return false;
}

nlohmann::json Thresholds(const std::vector<AbstractRefugee::DialogueGroup>& groups) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& group : groups) out.push_back(group.first);
  return out;
}

}  // namespace

void AbstractRefugee::DescribeFields(engine::FieldList& fields) {
  fields.Add("MainPlayerTr", MainPlayerTr);
  fields.Add("Target", Target);
  fields.Add("Command", Command);
  fields.Add("InitDist", InitDist);
  fields.Add("DistRatio", DistRatio);
  fields.Add("IsArrive", IsArrive);
  fields.Add("UnitType", UnitType);
  fields.Add("UnitState", UnitState);
  fields.AddReadOnly("ApprochDialogue", [this] { return Thresholds(ApprochDialogue); });
  fields.AddReadOnly("ReturnDialogue", [this] { return Thresholds(ReturnDialogue); });
  fields.Add("MinDist", MinDist);
}

void AbstractRefugee::UpdateDistRatio() {
  if (UnitState == EUnitState::Approch) {
    // Nobody in play to come nearer: as far as can be.
    if (!MainPlayerTr) {
      DistRatio = 100.0f;
      return;
    }
    const float d = glm::length(MainPlayerTr->Position() - GetTransform().Position());
    DistRatio = ClampedFraction(d, InitDist) * 100.0f;
    return;
  }
  // Measured from the world origin, where the command module stands.
  const float m = glm::length(GetTransform().Position());
  DistRatio = (1.0f - ClampedFraction(m, InitDist)) * 100.0f;
}

void AbstractRefugee::UpdateScriptEvent() {
  if (UnitState == EUnitState::Approch) {
    if (!ApprochDialogue.empty() && DistRatio < static_cast<float>(ApprochDialogue.front().first))
      RaiseDialogue(ApprochDialogue);
  } else if (UnitState == EUnitState::Return) {
    if (!ReturnDialogue.empty() && DistRatio > static_cast<float>(ReturnDialogue.front().first))
      RaiseDialogue(ReturnDialogue);
  }
}

void AbstractRefugee::RaiseDialogue(std::vector<DialogueGroup>& groups) {
  // Taken out before the raise: a listener may add groups to this very list.
  std::vector<DialogueData> lines = std::move(groups.front().second);
  groups.erase(groups.begin());
  EventManager::Instance().InvokeEvent(EventInfo::DIALOGUE_PLAY, lines);
}

void AbstractRefugee::UpdateMovement(float delta) {
  (void)delta;
  engine::Transform& own = GetTransform();
  if (UnitState == EUnitState::Return) {
    if (!MainPlayerTr) return;
    const glm::vec3 player = MainPlayerTr->Position();
    if (glm::length(player - own.Position()) > MinDist)
      own.SetPosition(player + SafeNormalize(own.Position() - player) * MinDist);
  } else if (UnitState == EUnitState::Arrive) {
    if (!Command || _isBoarding) return;
    const glm::vec3 module = Command->Position();
    if (glm::length(own.Position() - module) < MinDist)
      own.SetPosition(module + SafeNormalize(own.Position() - module) * MinDist);
  }
}

void AbstractRefugee::UpdatePull(float delta) {
  if (UnitState != EUnitState::Approch) {
    _pull.Stop();
    return;
  }
  if (!MainPlayerTr) return;
  const bool free = IsArrive && Target && !Target->IsPorter;
  engine::Transform& own = GetTransform();
  const glm::vec3 at = own.Position();
  const glm::vec3 move = _pull.Step(at, MainPlayerTr->Position(), free, delta);
  if (move != glm::vec3(0.0f)) own.SetPosition(at + move);
}

void AbstractRefugee::EventArrivePlayer() {
  if (UnitState != EUnitState::Return) return;
  UnitState = EUnitState::Arrive;
  Board();
}

void AbstractRefugee::Board() {
  _isBoarding = true;
  engine::Tweens* tweens = GetRuntime().Find<engine::Tweens>();
  engine::Transform* module = Command.Get();
  // Nothing to climb into, or nothing to climb with: inside at once, never left floating by it.
  if (!tweens || !module) {
    GoInside();
    return;
  }
  for (const auto& child : module->Children()) {
    if (child->Name() != CHIME) continue;
    if (auto* sound = child->GetComponent<engine::SoundSource>()) sound->Play();
  }
  engine::TweenTiming move{.Duration = BOARD_SECONDS, .Easing = engine::Ease::InQuad};
  engine::Ref<AbstractRefugee> self = engine::RefTo(*this);
  move.OnComplete = [self] {
    if (AbstractRefugee* member = self.Get()) member->GoInside();
  };
  tweens->Move(GetTransform(), module->Position(), move, this);
  // Upright as it climbs in, feet first.
  tweens->RotateLocal(GetTransform(), glm::vec3(0.0f),
                      {.Duration = BOARD_SECONDS * 0.6f, .Easing = engine::Ease::OutQuad}, this);
}

void AbstractRefugee::GoInside() {
  _isAboard = true;
  GetGameObject().SetActive(false);
}

void AbstractRefugee::OnTriggerBegin(engine::GameObject& other) {
  // Only a member still waiting out in the field is taken in tow: one already in tow has its
  // tether, and one delivered stays home, though it floats right on the astronaut's way in.
  if (UnitState != EUnitState::Approch) return;
  // Without its main player nobody can be towing, nor taking this member in tow.
  if (!IsArrive || !Target || Target->IsPorter || !IsBodyTagged(other, PLAYER_TAG)) return;
  EventManager& events = EventManager::Instance();
  events.InvokeEvent(EventInfo::PLAYER_DOPORTER);
  events.InvokeEvent(EventInfo::INDICATOR_EVENT, UnitType);
  UnitState = EUnitState::Return;
}

engine::Routine AbstractRefugee::EnterPlay(GameClient::EUnitType type) {
  UnitType = type;
  EventManager::Instance().AddEvent(
      EventInfo::PLAYER_ARRIVE,
      GameClient::Callback<>::Of(*this, &AbstractRefugee::EventArrivePlayer));
  co_await engine::NextFrame{};
}

engine::Routine AbstractRefugee::ExitPlay() {
  // Drops every listener of the name, the in-game state's among them.
  EventManager::Instance().ClearEvent(EventInfo::PLAYER_ARRIVE);
  co_await engine::NextFrame{};
}

void AbstractRefugee::TickSteps(float delta) {
  UpdateDistRatio();
  UpdateScriptEvent();
  UpdatePull(delta);
  UpdateMovement(delta);
}

void AbstractRefugee::BeginThrow() {
  LetGoOfTow();
  UnitState = EUnitState::None;
}

void AbstractRefugee::LetGoOfTow() {
  // The astronaut tows nobody now and is free to take anyone; nothing was delivered.
  if (UnitState == EUnitState::Return && Target) Target->LetGoOfTow();
}

void AbstractRefugee::ArriveSteps() {
  LetGoOfTow();
  IsArrive = true;
  Init();
  InitDialogueEvent();
  UpdateDistRatio();
}

void AbstractRefugee::MeasureStart() {
  InitDist = glm::length(GetTransform().Position());
  UnitState = EUnitState::Approch;
}

void AbstractRefugee::BuildDialogueGroups() {
  const GameClient::DialogueGroups& groups =
      GameClient::DataManager::Instance().GetDialuges(UnitType);
  ApprochDialogue.clear();
  ReturnDialogue.clear();
  for (const auto& [distance, lines] : groups) {
    std::vector<DialogueData> approach = LinesOfType(lines, DialogueEventType::Approche);
    if (!approach.empty()) ApprochDialogue.emplace_back(distance, std::move(approach));
    std::vector<DialogueData> back = LinesOfType(lines, DialogueEventType::Return);
    if (!back.empty()) ReturnDialogue.emplace_back(distance, std::move(back));
  }
}

}  // namespace Player
