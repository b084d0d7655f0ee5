#pragma once
// Throws the three crew members of the crew group out from its centre to their starting places,
// and again whenever Space goes down in play (not while the world is held), leaving home those
// already delivered. Each throw of a member ends in one ArriveDone, 5 s of play after it, even
// when a later throw has taken over the move.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "playfield/AbstractRefugee.h"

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
    engine::Ref<Player::AbstractRefugee> Refugee;
    engine::TweenHandle Position;
    engine::TweenHandle Rotation;
    // Seconds of play since the throw, counted as the tweens count them.
    double Elapsed = 0.0;
  };
  // A throw whose move a later throw took over: its ArriveDone still comes at its own end.
  struct Superseded {
    engine::Ref<Player::AbstractRefugee> Refugee;
    double Elapsed = 0.0;
  };

  void Throw(const Member& member, float angle);
  void AdvanceClocks(float delta);
  void DeliverSupersededArrivals();
  // A member caught by the astronaut in flight is towed from there: its move ends, unreported.
  void StopCaughtMoves();

  // The latest moves of each member: a new throw replaces them, so two moves never fight over
  // one member.
  std::map<std::string, Moves> _moves;
  std::vector<Superseded> _superseded;
};
