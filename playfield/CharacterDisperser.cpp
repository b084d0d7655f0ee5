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

}  // namespace

void CharacterDisperser::DescribeFields(engine::FieldList& fields) {
  fields.Add("CharacterGroup", CharacterGroup);
}

void CharacterDisperser::OnFrame(float delta) {
  (void)delta;
  if (GetRuntime().GetInput().KeyWentDown(DISPERSE_KEY)) Disperse();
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
  Moves& moves = _moves[member.Name];
  tweens.Kill(moves.Position);
  tweens.Kill(moves.Rotation);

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

  engine::TweenTiming move{.Duration = MOVE_SECONDS, .Easing = engine::Ease::InOutSine};
  move.OnComplete = [refugee] {
    if (refugee) refugee->ArriveDone();
  };
  engine::Transform& transform = object->GetTransform();
  moves.Position = tweens.MoveLocal(transform, SpreadDirection(angle) * distance, move, this);
  moves.Rotation = tweens.RotateLocal(
      transform, tumble, {.Duration = MOVE_SECONDS, .Easing = engine::Ease::OutQuart}, this);
}
