#pragma once
// Throws the three crew members of the crew group out from its centre to their starting places,
// and again whenever Space goes down, leaving home those already delivered. Each member thrown
// hears ArriveDone when its outward move ends.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

class CharacterDisperser : public engine::Component {
 public:
  static constexpr float MOVE_SECONDS = 5.0f;
  static constexpr const char* DISPERSE_KEY = "space";

  // Its direct children "Alex", "Ann" and "Vincent" are the crew members.
  engine::Ref<engine::Transform> CharacterGroup;

  void DescribeFields(engine::FieldList& fields) override;
  void OnFrame(float delta) override;

  void Disperse();

 private:
  struct Member {
    const char* Name;
    // Which of the three spread angles this member takes.
    int Angle;
    float MinDistance;
    float MaxDistance;
  };
  struct Moves {
    engine::TweenHandle Position;
    engine::TweenHandle Rotation;
  };

  void Throw(const Member& member, float angle);

  // The latest moves of each member: a new throw replaces them, so two moves never fight over
  // one member and a superseded move never reports its end.
  std::map<std::string, Moves> _moves;
};
