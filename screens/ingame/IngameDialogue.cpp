#include "screens/ingame/IngameDialogue.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ui/RectTransform.h"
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

// Where the astronaut is going, on screen: its heading, and the way to the nearest crew member
// still out there, or to the command module while one is in tow. Positive when it is up.
float UpwardGoing(const Ingame& screen) {
  const engine::Transform* astronaut = screen.MainPlayerTr.Get();
  if (!astronaut) return 0.0f;
  const glm::vec3 at = astronaut->Position();
  float upward = astronaut->Up().y;
  std::optional<glm::vec3> goal;
  float nearest = std::numeric_limits<float>::max();
  bool towing = false;
  if (screen.Refugees) {
    for (const engine::Ref<Player::AbstractRefugee>& entry : *screen.Refugees) {
      const Player::AbstractRefugee* member = entry.Get();
      if (!member) continue;
      const Player::EUnitState state = member->GetUnitState();
      towing = towing || state == Player::EUnitState::Return;
      if (state != Player::EUnitState::Approch) continue;
      const glm::vec3 offset = member->GetTransform().Position() - at;
      if (glm::length(offset) < nearest) nearest = glm::length(offset), goal = offset;
    }
  }
  if (towing && screen.CommandTr) goal = screen.CommandTr->Position() - at;
  if (goal && glm::length(*goal) > 0.0f) upward += glm::normalize(*goal).y;
  return upward;
}

// A line is over the radio while its member is far off; one in tow speaks from beside the
// astronaut, however far the way home still is.
bool OverTheRadio(const GameClient::DialogueData& line, const Ingame& screen) {
  if (line.Distance < FAR_LINE_DISTANCE) return false;
  if (!screen.Refugees || line.EUnitType == GameClient::EUnitType::None) return true;
  return std::none_of(screen.Refugees->begin(), screen.Refugees->end(),
                      [&line](const engine::Ref<Player::AbstractRefugee>& entry) {
                        const Player::AbstractRefugee* member = entry.Get();
                        return member && member->GetUnitType() == line.EUnitType &&
                               member->GetUnitState() == Player::EUnitState::Return;
                      });
}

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
  // A line whose news is overtaken while it shows is cut short, like one never started.
  const bool stillTrue = !_screen.Refugees || StillTrue(_curText, *_screen.Refugees);
  if (_curTime <= duration && stillTrue) return;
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

void IngameDialogue::PlaceBox() {
  engine::GameObject* box = _screen.TextObj.Get();
  engine::RectTransform* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  if (!_top)
    _top = Placement{rect->AnchorMin, rect->AnchorMax, rect->Pivot, rect->AnchoredPosition()};
  const bool atBottom = UpwardGoing(_screen) >= 0.0f;
  const auto flip = [atBottom](glm::vec2 v) { return atBottom ? glm::vec2(v.x, 1.0f - v.y) : v; };
  rect->AnchorMin = flip(_top->AnchorMin);
  rect->AnchorMax = flip(_top->AnchorMax);
  rect->Pivot = flip(_top->Pivot);
  rect->SetAnchoredPosition(atBottom ? glm::vec2(_top->Position.x, -_top->Position.y)
                                     : _top->Position);
}

void IngameDialogue::PopText() {
  _curTime = 0.0f;
  PlaceBox();
  _curText = std::move(_texts.front());
  _curTextLength = engine::Utf8Length(_curText.Text);
  _texts.erase(_texts.begin());
  SetShown(_screen.TextObj, true);
  if (engine::Text* script = _screen.Script.Get()) script->SetText(_curText.Text);
  const bool radio = OverTheRadio(_curText, _screen);
  SetShown(_screen.TextBgr1, !radio);
  SetShown(_screen.TextBgr2, radio);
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
