#include "playfield/CharacterDisperser.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "framework/DataManager.h"
#include "playfield/AbstractRefugee.h"
#include "playfield/SpreadAngles.h"

namespace {

constexpr int CREW_COUNT = 3;
// As the tweens' own clock: a 5 s move at 1/60 s ends in frame 300, not 301.
constexpr double TIME_EPSILON = 1e-6;

engine::Tweens& TweensOf(engine::Runtime& runtime) {
  if (engine::Tweens* tweens = runtime.Find<engine::Tweens>()) return *tweens;
  throw std::logic_error("CharacterDisperser needs the tweens: call InstallTweens first");
}

// Only direct children count: a deeper object of the same name is not a crew member.
engine::GameObject* DirectChild(const engine::Transform& parent, std::string_view name) {
  for (const auto& child : parent.Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

// Flying out, or waiting where a throw left it.
bool StillOut(const Player::AbstractRefugee& refugee) {
  const Player::EUnitState state = refugee.GetUnitState();
  return state == Player::EUnitState::None || state == Player::EUnitState::Approch;
}

}  // namespace

void CharacterDisperser::DescribeFields(engine::FieldList& fields) {
  fields.Add("CharacterGroup", CharacterGroup);
}

void CharacterDisperser::OnFrame(float delta) {
  // A paused game holds the world: Space there is dropped, not kept for the resume.
  if (TweensOf(GetRuntime()).IsHeld()) return;
  AdvanceClocks(delta);
  StopCaughtMoves();
  DeliverSupersededArrivals();
  if (GetRuntime().GetInput().KeyWentDown(DISPERSE_KEY)) Disperse();
}

void CharacterDisperser::AdvanceClocks(float delta) {
  for (auto& [name, moves] : _moves) moves.Elapsed += delta;
  for (Superseded& thrown : _superseded) thrown.Elapsed += delta;
}

void CharacterDisperser::StopCaughtMoves() {
  engine::Tweens& tweens = TweensOf(GetRuntime());
  for (auto& [name, moves] : _moves) {
    const Player::AbstractRefugee* refugee = moves.Refugee.Get();
    if (!refugee || refugee->GetUnitState() != Player::EUnitState::Return) continue;
    tweens.Kill(moves.Position);
    tweens.Kill(moves.Rotation);
  }
}

void CharacterDisperser::DeliverSupersededArrivals() {
  std::vector<engine::Ref<Player::AbstractRefugee>> due;
  std::erase_if(_superseded, [&due](const Superseded& thrown) {
    if (thrown.Elapsed + TIME_EPSILON < MOVE_SECONDS) return false;
    due.push_back(thrown.Refugee);
    return true;
  });
  for (const engine::Ref<Player::AbstractRefugee>& refugee : due) {
    // Caught (or even delivered) since: the throw is over, the tow or the stay at home goes on.
    if (refugee && StillOut(*refugee)) refugee->ArriveDone();
  }
}

void CharacterDisperser::Disperse() {
  if (!CharacterGroup) {
    GetRuntime().GetLog().Write(GetGameObject().Path() +
                                ": CharacterDisperser has no CharacterGroup");
    return;
  }
  const GameClient::DataManager& data = GameClient::DataManager::Instance();
  const std::vector<float> angles =
      DrawSpreadAngles(GetRuntime().GetRandom(), CREW_COUNT, CREW_SPREAD);
  // The second value picks the angle. With angles 50, 170 and 290, Vincent goes out at 50 degrees,
  // Ann at 170 and Alex at 290.
  const Member members[] = {
      {"Alex", 2, data.AlexMinDistance, data.AlexMaxDistance},
      {"Ann", 1, data.AnnMinDistance, data.AnnMaxDistance},
      {"Vincent", 0, data.VincentMinDistance, data.VincentMaxDistance},
  };
  for (const Member& member : members) Throw(member, angles[member.Angle]);
}

void CharacterDisperser::Throw(const Member& member, float angle) {
  engine::GameObject* object = DirectChild(*CharacterGroup, member.Name);
  if (!object) {
    GetRuntime().GetLog().Write(GetGameObject().Path() + ": CharacterGroup has no child \"" +
                                member.Name + "\"");
    return;
  }
  engine::Random& random = GetRuntime().GetRandom();
  engine::Tweens& tweens = TweensOf(GetRuntime());

  const float distance = random.Range(member.MinDistance, member.MaxDistance);
  // Drawn one by one: the order x, y, z is part of the sequence of draws.
  glm::vec3 tumble;
  tumble.x = random.Range(-180.0f, 180.0f);
  tumble.y = random.Range(-180.0f, 180.0f);
  tumble.z = random.Range(-180.0f, 180.0f);

  engine::Ref<Player::AbstractRefugee> refugee;
  if (auto* found = object->GetComponent<Player::AbstractRefugee>())
    refugee = engine::RefTo(*found);
  // A delivered member stays home; its draws are still made, so the others land where they would.
  if (refugee && refugee->GetUnitState() == Player::EUnitState::Arrive) return;

  Moves& moves = _moves[member.Name];
  if (tweens.IsRunning(moves.Position) && moves.Refugee)
    _superseded.push_back({moves.Refugee, moves.Elapsed});
  tweens.Kill(moves.Position);
  tweens.Kill(moves.Rotation);
  moves.Refugee = refugee;
  moves.Elapsed = 0.0;
  if (refugee) refugee->BeginThrow();

  engine::TweenTiming move{.Duration = MOVE_SECONDS, .Easing = engine::Ease::InOutSine};
  move.OnComplete = [refugee] {
    if (refugee) refugee->ArriveDone();
  };
  engine::Transform& transform = object->GetTransform();
  moves.Position = tweens.MoveLocal(transform, SpreadDirection(angle) * distance, move, this);
  moves.Rotation = tweens.RotateLocal(
      transform, tumble, {.Duration = MOVE_SECONDS, .Easing = engine::Ease::OutQuart}, this);
}
