#pragma once
// The play screen's dialogue box: plays a group of lines one after another, each with its
// speaker's portrait and name, for as long as its length asks, then raises "dialogue_done". A line
// that is no longer true when its turn comes is left out, and one that stops being true while it
// shows gives way at the next tick.

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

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
  // The box keeps out of the way: to the bottom of the screen while the astronaut heads up it or
  // what it goes for lies up there, to the top otherwise. Chosen as each line comes up.
  void PlaceBox();
  void EventDoneDialogue();

  Ingame& _screen;
  float _curTime = 0.0f;
  // Lines of the playing group still to come, the next first.
  std::vector<GameClient::DialogueData> _texts;
  GameClient::DialogueData _curText;
  // Characters in _curText, counted once when the line comes up rather than every frame.
  std::size_t _curTextLength = 0;
  // Where the template put the box (at the top), read once.
  struct Placement {
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position;
  };
  std::optional<Placement> _top;
};

}  // namespace Voidrift::UI
