#include "screens/ingame/IngameDialogue.h"

#include <algorithm>
#include <string>

#include "engine/ui/Utf8.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"
#include "screens/ingame/StaleLines.h"

namespace Voidrift::UI {

namespace {

constexpr int FAR_LINE_DISTANCE = 50;

}  // namespace

void IngameDialogue::PlayDialogue(std::vector<GameClient::DialogueData> data) {
  _texts = std::move(data);
  DropStaleLines();
  if (_texts.empty()) {
    // Nothing to show: the group is over at once, so whoever queues groups moves on.
    _screen.IsPlayDialogue = false;
    EventDoneDialogue();
    return;
  }
  _screen.IsPlayDialogue = true;
  PopText();
}

void IngameDialogue::Tick(float delta) {
  _curTime += delta;
  if (_screen.IsPlayDialogue) UpdatePlayDialogue(delta);
}

void IngameDialogue::UpdatePlayDialogue(float delta) {
  (void)delta;
  const GameClient::DataManager& data = GameClient::DataManager::Instance();
  const float characters = static_cast<float>(_curTextLength);
  const float byLength = characters * data.PlayTimePerText;
  const float duration = byLength > data.PlayDialogueMinTime ? byLength : data.PlayDialogueMinTime;
  if (_curTime <= duration) return;
  _curTime = 0.0f;
  DropStaleLines();
  if (!_texts.empty()) {
    PopText();
    return;
  }
  _screen.IsPlayDialogue = false;
  EventDoneDialogue();
}

void IngameDialogue::DropStaleLines() {
  // Queued behind other lines, a line can come up after what it speaks of has happened.
  if (!_screen.Refugees) return;
  const auto firstTrue = std::find_if(
      _texts.begin(), _texts.end(),
      [this](const GameClient::DialogueData& line) { return StillTrue(line, *_screen.Refugees); });
  _texts.erase(_texts.begin(), firstTrue);
}

void IngameDialogue::PopText() {
  _curTime = 0.0f;
  _curText = std::move(_texts.front());
  _curTextLength = engine::Utf8Length(_curText.Text);
  _texts.erase(_texts.begin());
  SetShown(_screen.TextObj, true);
  if (engine::Text* script = _screen.Script.Get()) script->SetText(_curText.Text);
  SetShown(_screen.TextBgr1, _curText.Distance < FAR_LINE_DISTANCE);
  SetShown(_screen.TextBgr2, _curText.Distance >= FAR_LINE_DISTANCE);
  if (engine::Text* english = _screen.English.Get()) english->SetText(_curText.English);
  const int face = static_cast<int>(_curText.Face);
  engine::Image* portrait = _screen.Face.Get();
  if (portrait && face >= 1 && face <= static_cast<int>(_screen.Portrait.size()))
    portrait->SetPicture(_screen.Portrait[static_cast<std::size_t>(face - 1)]);
  if (engine::Text* speaker = _screen.Speaker.Get()) {
    const bool named = face >= 1 && face <= static_cast<int>(_screen.SpeakerNames.size());
    speaker->SetText(named ? _screen.SpeakerNames[static_cast<std::size_t>(face - 1)]
                           : std::string());
  }
}

void IngameDialogue::EventDoneDialogue() {
  SetShown(_screen.TextObj, false);
  GameClient::EventManager::Instance().InvokeEvent(GameClient::EventInfo::DIALOGUE_DONE);
}

}  // namespace Voidrift::UI
