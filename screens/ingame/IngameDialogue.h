#pragma once
// The play screen's dialogue box: plays a group of lines one after another, each with its
// speaker's portrait and name, for as long as its length asks, then raises "dialogue_done". A line
// that is no longer true when its turn comes is left out.

#include <cstddef>
#include <vector>

#include "framework/DialogueData.h"

namespace Voidrift::UI {

class Ingame;

class IngameDialogue {
 public:
  explicit IngameDialogue(Ingame& screen) : _screen(screen) {}

  void PlayDialogue(std::vector<GameClient::DialogueData> data);
  // The shown line's time moves on only while the play state ticks the screen.
  void Tick(float delta);
  float CurTime() const { return _curTime; }

 private:
  void UpdatePlayDialogue(float delta);
  // The lines next in turn that are no longer true are not started: a member's approach once it
  // is in tow or home, its return once it is home.
  void DropStaleLines();
  void PopText();
  void EventDoneDialogue();

  Ingame& _screen;
  float _curTime = 0.0f;
  // Lines of the playing group still to come, the next first.
  std::vector<GameClient::DialogueData> _texts;
  GameClient::DialogueData _curText;
  // Characters in _curText, counted once when the line comes up rather than every frame.
  std::size_t _curTextLength = 0;
};

}  // namespace Voidrift::UI
