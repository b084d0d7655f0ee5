#pragma once
// The base of the three drifting crew members: waits where the dispersal left it, raises its
// approach lines as the astronaut comes nearer, is taken in tow on touch, follows on a short
// tether, raises its return lines as it nears home and stays off the command module once
// delivered.

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/DialogueData.h"
#include "framework/DialogueEnums.h"
#include "playfield/AbstractPlayer.h"
#include "playfield/EUnitState.h"
#include "playfield/ShortPull.h"

namespace Player {

class MainPlayer;

class AbstractRefugee : public AbstractPlayer {
 public:
  // A distance threshold in percent and the lines that play when the ratio crosses it.
  using DialogueGroup = std::pair<int, std::vector<GameClient::DialogueData>>;

  engine::Ref<engine::Transform> MainPlayerTr;
  // Only its IsPorter flag is read.
  engine::Ref<Player::MainPlayer> Target;
  engine::Ref<engine::Transform> Command;
  // Distance from the world origin when the dispersal ended; 0 until then.
  float InitDist = 0.0f;
  // Percent: falls towards 0 as the astronaut nears (approach), rises towards 100 as the member
  // nears the origin (return).
  float DistRatio = 0.0f;
  // The dispersal has ended at least once.
  bool IsArrive = false;
  GameClient::EUnitType UnitType = GameClient::EUnitType::None;
  EUnitState UnitState = EUnitState::None;
  // Groups still to play, the next one first.
  std::vector<DialogueGroup> ApprochDialogue;
  std::vector<DialogueGroup> ReturnDialogue;
  // Tether length, and how close a delivered member may come to the command module.
  float MinDist = 5.0f;

  void DescribeFields(engine::FieldList& fields) override;

  virtual void Init() = 0;
  virtual void InitDialogueEvent() = 0;
  virtual void UpdateScriptEvent();
  // Called by the dispersal when this member's outward move has ended.
  virtual void ArriveDone() {}
  // Called by the dispersal as it throws this member out: it leaves the tow at once and is out
  // of reach until its ArriveDone.
  void BeginThrow();

  void UpdateDistRatio();
  // Tether while in tow, keep-away once delivered; the step is immediate, delta is not used.
  void UpdateMovement(float delta);
  // Out in the field, the drift toward an astronaut that comes close and is free to take it.
  void UpdatePull(float delta);
  void EventArrivePlayer();
  void OnTriggerBegin(engine::GameObject& other) override;

  EUnitState GetUnitState() const { return UnitState; }
  // Delivered and climbing in (or gone in): the command module has it, not the field.
  bool IsBoarding() const { return _isBoarding; }
  // Delivered and gone in: hidden in the command module, no longer drawn outside it.
  bool IsAboard() const { return _isAboard; }
  GameClient::EUnitType GetUnitType() const { return UnitType; }

 protected:
  // The steps every crew class shares; each class names its own type and group order.
  engine::Routine EnterPlay(GameClient::EUnitType type);
  engine::Routine ExitPlay();
  void TickSteps(float delta);
  void ArriveSteps();
  void MeasureStart();
  // This member's groups of the dialogue file, in the order of their distance keys, in place of
  // any still waiting: a member thrown out again speaks each line once more, not twice.
  void BuildDialogueGroups();

 private:
  static constexpr const char* PLAYER_TAG = "Player";

  void RaiseDialogue(std::vector<DialogueGroup>& groups);
  void LetGoOfTow();
  // The short move into the command module with a chime; the member is hidden once inside.
  void Board();
  void GoInside();

  bool _isBoarding = false;
  bool _isAboard = false;
  ShortPull _pull;
};

}  // namespace Player
