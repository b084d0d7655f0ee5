#pragma once
// The play state: builds the play field (display, command module, astronaut, crew, spawners),
// waits for the tutorial to be closed, then drives one frame of play per tick; steers by the
// display's touch bits, queues dialogue for the display, places canisters and meteorites ahead of
// the astronaut, and ends in the rescue when the whole crew is home or in game over when the air
// runs out.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/AbstractGameState.h"
#include "framework/DialogueData.h"
#include "playfield/AbstractRefugee.h"
#include "playfield/AirFactory.h"
#include "playfield/MainPlayer.h"
#include "playfield/MeteoriteFactory.h"
#include "playfield/PlayerDirection.h"

namespace Voidrift::UI {
class Ingame;
}
namespace GameClient {
class CameraManager;
}

namespace GameState {

class Ingame : public AbstractGameState {
 public:
  using RefugeeList = std::vector<engine::Ref<Player::AbstractRefugee>>;
  // Frames of the fade from the opening's white-out into play.
  static constexpr int WHITE_FADE_STEPS = 45;

  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;

  void DescribeFields(engine::FieldList& fields) override;

  // What play has reached, for tests and scene dumps.
  bool IsPlaying() const { return _isPlay; }
  Player::PlayerDirection UserControl() const { return _userControl; }
  std::size_t QueuedDialogues() const { return _dialogues.size(); }
  float PlaySeconds() const { return _timeStamp; }
  bool IsPaused() const { return _isPaused; }

 private:
  // The display as the play screen; nullptr when it is gone or the template carries another.
  Voidrift::UI::Ingame* Display() const;
  // Finds the crew member of class `Member` below the crew group and wires it to the player.
  template <class Member>
  void TakeRefugee(engine::GameObject& group, const engine::Ref<engine::GameObject>& command);
  void PlaceAhead(Factory::IFactory& factory, int cnt);
  // Canisters out of any rock they were placed in or under.
  void KeepCanistersClear();
  // Canisters and meteorites this many detect ranges or more from the astronaut leave play:
  // they no longer count, and without this an hour of flight would keep every one ever made.
  static constexpr float FAR_BEHIND = 3.0f;
  void ReleaseFarObjects();
  void SubscribeEvents();
  // The opening ends on opaque white; play then fades in from it instead of cutting.
  static bool EndedInWhiteOut(const ::GameClient::CameraManager& rig);
  engine::Routine FadeFromWhite();
  // Play's time stands still while paused: no tick, and the world and its tweens are held.
  void SetPaused(bool paused);
  void HoldWorld(bool held);

  void TouchEvent(int bitResult);
  void OnClickEvent(const std::string& type);
  void EventPlayDialogue(const std::vector<::GameClient::DialogueData>& data);
  void EventDialogueDone();
  void EventGenerateAirPotion(int cnt);
  void EventGenerateMeteorite(int cnt);
  void EventPlayerArrive();
  void EventGameOver();
  // Leaves the game's figures with the client for the result screen.
  void KeepSummary() const;

  engine::Ref<Player::MainPlayer> _mainPlayer;
  Player::PlayerDirection _userControl = Player::PlayerDirection::None;
  // Alex, Ann, Vincent; the display's Refugees is this same list.
  std::shared_ptr<RefugeeList> _refugees = std::make_shared<RefugeeList>();
  // Batches waiting for the display, oldest first.
  std::vector<std::vector<::GameClient::DialogueData>> _dialogues;
  engine::Ref<Factory::AirFactory> _airFactory;
  engine::Ref<Factory::MeteoriteFactory> _meteoriteFactory;
  float _timeStamp = 0.0f;
  bool _isPlay = false;
  // The pause popup is open.
  bool _isPaused = false;
  // The exit has begun: the pause buttons no longer hold or free the world.
  bool _isLeaving = false;
};

}  // namespace GameState
