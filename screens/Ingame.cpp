#include "screens/Ingame.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "framework/DataManager.h"
#include "framework/DefaultValue.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "screens/ArrowPlacement.h"
#include "screens/ButtonEvent.h"
#include "screens/SteeringBits.h"

namespace Voidrift::UI {

namespace {

using GameClient::DataManager;
using GameClient::EUnitType;
using GameClient::EventInfo;
using GameClient::EventManager;

constexpr const char* SHIP_LABEL = "Ship";
constexpr const char* OPTION_HANDLER = "OnClickOption";
constexpr int FAR_LINE_DISTANCE = 50;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* target = image.Get()) target->GetGameObject().SetActive(shown);
}

// A label that rides on its arrow keeps the arrows' frame, so it reads upright at any edge.
void KeepUpright(engine::Transform& label, const engine::Transform& arrow) {
  if (!label.IsChildOf(arrow)) return;
  const engine::Transform* frame = arrow.Parent();
  label.SetRotation(frame ? frame->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

engine::Routine Ingame::OnEnter() {
  co_await StartRoutine(AbstractUI::OnEnter());
  EventManager& events = EventManager::Instance();
  events.AddEvent(EventInfo::AIRVALUE_CHANGE,
                  GameClient::Callback<int>::Of(*this, &Ingame::EventAirValueChange));
  events.AddEvent(EventInfo::INDICATOR_EVENT,
                  GameClient::Callback<EUnitType>::Of(*this, &Ingame::EventIndicatorEvent));
}

void Ingame::Tick(float delta) {
  _curTime += delta;
  if (IsPlayDialogue) UpdatePlayDialogue(delta);
  if (_airWarning.Advance(delta)) {
    if (engine::SoundSource* alarm = AlarmSound.Get()) alarm->Play();
  }
  ShowAirWarning();
}

engine::Routine Ingame::OnExit() {
  co_await StartRoutine(AbstractUI::OnExit());
  EventManager& events = EventManager::Instance();
  events.ClearEvent(EventInfo::AIRVALUE_CHANGE);
  events.ClearEvent(EventInfo::INDICATOR_EVENT);
}

void Ingame::PlayDialogue(std::vector<GameClient::DialogueData> data) {
  _texts = std::move(data);
  if (_texts.empty()) {
    // Nothing to show: the group is over at once, so whoever queues groups moves on.
    IsPlayDialogue = false;
    EventDoneDialogue();
    return;
  }
  IsPlayDialogue = true;
  PopText();
}

void Ingame::OnFrame(float delta) {
  (void)delta;
  // Esc is the desktop's pause button, and its resume button while the popup is open; it opens
  // the popup only when a tap could press the pause button (not while the tutorial covers it).
  if (GetRuntime().GetInput().KeyWentDown("escape")) {
    if (IsPaused()) {
      OnClickResume();
    } else if (OptionButtonReachable()) {
      OnClickOption();
    }
  }
  const int touchBits = TouchEvent();
  InputEvent(touchBits);
  UpdateIndicator();
}

bool Ingame::OptionButtonReachable() const {
  const engine::UiSystem* ui = GetRuntime().Find<engine::UiSystem>();
  return ui && ui->CanPress(OPTION_HANDLER);
}

bool Ingame::IsOnButton(glm::vec2 pixel) const {
  const engine::UiSystem* ui = GetRuntime().Find<engine::UiSystem>();
  return ui && ui->IsButtonAt(pixel);
}

int Ingame::TouchEvent() {
  engine::Runtime& runtime = GetRuntime();
  // A finger on the pause button presses it; it must not turn the astronaut as well.
  std::vector<engine::Touch> steering = runtime.GetInput().Touches();
  std::erase_if(steering,
                [this](const engine::Touch& touch) { return IsOnButton(touch.Position); });
  const int bits = TouchBits(steering, runtime.Screen().Width);
  TouchDelegate.Invoke(bits);
  return bits;
}

void Ingame::InputEvent(int touchBits) {
  // This report comes last and is the one the play state keeps, so it carries the touches and
  // the steering keys too: a touch screen holds no mouse button.
  engine::Runtime& runtime = GetRuntime();
  const engine::Input& input = runtime.GetInput();
  const bool clicking = input.MouseHeld(engine::MouseButton::Left) &&
                        !input.MouseHeld(engine::MouseButton::Right) &&
                        IsOnButton(input.MousePosition());
  const int mouseBits = clicking ? 0 : MouseBits(input, runtime.Screen().Width);
  TouchDelegate.Invoke(touchBits | mouseBits | KeyBits(input));
}

void Ingame::UpdateIndicator() {
  if (!MainPlayerTr || !CommandTr) return;
  const glm::vec3 player = MainPlayerTr->Position();
  if (Refugees) {
    for (const engine::Ref<Player::AbstractRefugee>& entry : *Refugees) {
      const Player::AbstractRefugee* refugee = entry.Get();
      if (!refugee) continue;
      const glm::vec3 offset = refugee->GetTransform().Position() - player;
      switch (refugee->GetUnitType()) {
        case EUnitType::Vincent:
          PlaceIndicator(GreenArrow, GreenArrowText, offset, DistanceLabel(offset));
          break;
        case EUnitType::Ann:
          PlaceIndicator(RedArrow, RedArrowText, offset, DistanceLabel(offset));
          break;
        case EUnitType::Alex:
          PlaceIndicator(BlueArrow, BlueArrowText, offset, DistanceLabel(offset));
          break;
        case EUnitType::None:
          break;
      }
    }
  }
  PlaceIndicator(WhiteArrow, WhiteArrowText, CommandTr->Position() - player, SHIP_LABEL);
}

void Ingame::PlaceIndicator(const engine::Ref<engine::RectTransform>& arrow,
                            const engine::Ref<engine::Text>& label, const glm::vec3& offset,
                            std::string text) {
  const ArrowPlacement placement = PlaceArrow(offset);
  engine::RectTransform* arrowRect = arrow.Get();
  if (arrowRect) {
    engine::Transform& transform = arrowRect->GetTransform();
    transform.SetLocalPosition(placement.Position);
    transform.SetLocalEulerAngles({0.0f, 0.0f, placement.AngleDegrees});
  }
  if (engine::Text* labelText = label.Get()) {
    labelText->SetText(std::move(text));
    if (arrowRect) KeepUpright(labelText->GetTransform(), arrowRect->GetTransform());
  }
}

void Ingame::UpdatePlayDialogue(float delta) {
  (void)delta;
  const DataManager& data = DataManager::Instance();
  const float characters = static_cast<float>(engine::Utf8Length(_curText.Text));
  const float byLength = characters * data.PlayTimePerText;
  const float duration = byLength > data.PlayDialogueMinTime ? byLength : data.PlayDialogueMinTime;
  if (_curTime <= duration) return;
  _curTime = 0.0f;
  if (!_texts.empty()) {
    PopText();
    return;
  }
  IsPlayDialogue = false;
  EventDoneDialogue();
}

void Ingame::PopText() {
  _curTime = 0.0f;
  _curText = std::move(_texts.front());
  _texts.erase(_texts.begin());
  SetShown(TextObj, true);
  if (engine::Text* script = Script.Get()) script->SetText(_curText.Text);
  SetShown(TextBgr1, _curText.Distance < FAR_LINE_DISTANCE);
  SetShown(TextBgr2, _curText.Distance >= FAR_LINE_DISTANCE);
  if (engine::Text* english = English.Get()) english->SetText(_curText.English);
  const int face = static_cast<int>(_curText.Face);
  engine::Image* portrait = Face.Get();
  if (portrait && face >= 1 && face <= static_cast<int>(Portrait.size()))
    portrait->SetPicture(Portrait[static_cast<std::size_t>(face - 1)]);
  if (engine::Text* speaker = Speaker.Get()) {
    const bool named = face >= 1 && face <= static_cast<int>(SpeakerNames.size());
    speaker->SetText(named ? SpeakerNames[static_cast<std::size_t>(face - 1)] : std::string());
  }
}

void Ingame::EventDoneDialogue() {
  SetShown(TextObj, false);
  EventManager::Instance().InvokeEvent(EventInfo::DIALOGUE_DONE);
}

void Ingame::EventAirValueChange(int value) {
  if (engine::Text* text = AirGaugeText.Get()) text->SetText(std::to_string(std::max(value, 0)));
  if (engine::Image* bar = AirGaugeBar.Get())
    bar->FillAmount = static_cast<float>(value) / static_cast<float>(GameClient::DefaultValue::Air);
  if (const int added = _airWarning.Read(value); added > 0) {
    if (engine::Text* refill = RefillText.Get()) refill->SetText("+" + std::to_string(added));
  }
  ShowAirWarning();
}

void Ingame::ShowAirWarning() {
  const glm::vec4 colour = _airWarning.GaugeColor();
  if (engine::Image* bar = AirGaugeBar.Get()) bar->Color = colour;
  if (engine::Text* number = AirGaugeText.Get()) {
    const bool low = _airWarning.Fraction() < AirWarning::kAmberBelow;
    number->Color = low ? colour : glm::vec4(1.0f);
  }
  if (engine::GameObject* vignette = Vignette.Get()) {
    const float strength = _airWarning.VignetteStrength();
    if (vignette->ActiveSelf() != (strength > 0.0f)) vignette->SetActive(strength > 0.0f);
    for (engine::Image* edge : vignette->GetComponentsInChildren<engine::Image>())
      edge->Color.a = strength;
  }
  engine::Text* refill = RefillText.Get();
  if (!refill) return;
  const float progress = _airWarning.FloatProgress();
  engine::GameObject& floating = refill->GetGameObject();
  if (floating.ActiveSelf() != (progress >= 0.0f)) floating.SetActive(progress >= 0.0f);
  if (progress < 0.0f) return;
  // Rises from the gauge and fades as it goes.
  if (auto* rect = floating.GetComponent<engine::RectTransform>()) {
    if (!_refillHome) _refillHome = rect->AnchoredPosition();
    rect->SetAnchoredPosition(*_refillHome + glm::vec2(0.0f, 24.0f * progress));
  }
  refill->Color.a = 1.0f - progress * progress;
}

void Ingame::EventIndicatorEvent(EUnitType type) {
  switch (type) {
    case EUnitType::Vincent:
      if (GreenArrow) GreenArrow->GetGameObject().SetActive(false);
      break;
    case EUnitType::Alex:
      if (BlueArrow) BlueArrow->GetGameObject().SetActive(false);
      break;
    case EUnitType::Ann:
      if (RedArrow) RedArrow->GetGameObject().SetActive(false);
      break;
    case EUnitType::None:
      break;
  }
}

void Ingame::OnClickOption() {
  GetRuntime().GetLog().Write("OnClick Option !");
  SetShown(Popup, true);
  SendCommand(ButtonEvent::INGAME_OPTION);
}

void Ingame::OnClickResume() {
  GetRuntime().GetLog().Write("OnClick Resume !");
  SetShown(Popup, false);
  SendCommand(ButtonEvent::INGAME_RESUME);
}

bool Ingame::IsPaused() const {
  const engine::GameObject* popup = Popup.Get();
  return popup && popup->ActiveSelf();
}

void Ingame::OnClickQuit() {
  GetRuntime().GetLog().Write("OnClick Quit !");
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

void Ingame::OnClickTutorialExit() {
  GetRuntime().GetLog().Write("On Click Tutorial Exit ! ");
  SendCommand(ButtonEvent::INGAME_TUTORIAL_EXIT);
}

void Ingame::CloseTutorialPopup() {
  SetShown(TutorialPopup, false);
}

void Ingame::DescribeFields(engine::FieldList& fields) {
  AbstractUI::DescribeFields(fields);
  fields.AddReadOnly("TouchDelegate", [this] { return TouchDelegate.Count(); });
  fields.AddReadOnly("IsPlayDialogue", [this] { return IsPlayDialogue; });
  fields.AddReadOnly("CurTime", [this] { return _curTime; });
  fields.Add("TextObj", TextObj);
  fields.Add("Script", Script);
  fields.Add("English", English);
  fields.Add("Speaker", Speaker);
  fields.Add("Popup", Popup);
  fields.Add("TextBgr1", TextBgr1);
  fields.Add("TextBgr2", TextBgr2);
  fields.Add("Face", Face);
  fields.Add("Portrait", Portrait);
  fields.Add("SpeakerNames", SpeakerNames);
  fields.Add("AirGaugeText", AirGaugeText);
  fields.Add("AirGaugeBar", AirGaugeBar);
  fields.Add("Vignette", Vignette);
  fields.Add("AlarmSound", AlarmSound);
  fields.Add("RefillText", RefillText);
  fields.Add("RedArrow", RedArrow);
  fields.Add("RedArrowText", RedArrowText);
  fields.Add("BlueArrow", BlueArrow);
  fields.Add("BlueArrowText", BlueArrowText);
  fields.Add("GreenArrow", GreenArrow);
  fields.Add("GreenArrowText", GreenArrowText);
  fields.Add("WhiteArrow", WhiteArrow);
  fields.Add("WhiteArrowText", WhiteArrowText);
  fields.Add("MainPlayerTr", MainPlayerTr);
  fields.Add("CommandTr", CommandTr);
  fields.AddReadOnly("Refugees", [this] { return Refugees ? Refugees->size() : 0; });
  fields.Add("TutorialPopup", TutorialPopup);
}

void Ingame::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add(OPTION_HANDLER, [this] { OnClickOption(); });
  handlers.Add("OnClickResume", [this] { OnClickResume(); });
  handlers.Add("OnClickQuit", [this] { OnClickQuit(); });
  handlers.Add("OnClickTutorialExit", [this] { OnClickTutorialExit(); });
}

}  // namespace Voidrift::UI
