/*
 * Runs the play screen's HUD: dialogue, air gauge and alarm, rescue count, pause popup and the
 * arrows to crew and ship. Tick moves play time on for the clock, the dialogue and AirWarning,
 * while OnFrame reads input, reports steering bits through TouchDelegate and lays out the arrows.
 * Air values arrive as events, registered in OnEnter and cleared in OnExit; both they and Tick
 * redraw through ShowAirWarning. Arrow work keeps a fixed order: place each arrow, turn its label
 * upright, then slide the labels clear of the HUD and of each other.
 */
#include "screens/Ingame.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include <glm/mat2x2.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "framework/DataManager.h"
#include "framework/DefaultValue.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "screens/ArrowPlacement.h"
#include "screens/ButtonEvent.h"
#include "screens/LabelPlacement.h"
#include "screens/MuteIndicator.h"
#include "screens/SteeringBits.h"

namespace Voidrift::UI {

namespace {

using GameClient::DataManager;
using GameClient::EUnitType;
using GameClient::EventInfo;
using GameClient::EventManager;

constexpr const char* SHIP_LABEL = "Ship";
// Both the name the button is registered under and the one OptionButtonReachable asks for; if the
// two differed, Esc could not find the button.
constexpr const char* OPTION_HANDLER = "OnClickOption";
constexpr int FAR_LINE_DISTANCE = 50;
// Room left between a label and the HUD or another label, and between a target's body and the
// point of the arrow beside it, in canvas units.
constexpr float LABEL_GAP = 2.0f;
constexpr float BESIDE = 6.0f;
// For a target without a circle shape, in world units.
constexpr float DEFAULT_BODY_RADIUS = 0.5f;

// Callers run this every frame, so SetActive is called only on a real change. An empty reference
// is ignored.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  engine::GameObject* target = object.Get();
  if (target && target->ActiveSelf() != shown) target->SetActive(shown);
}

// Minutes and seconds, "m:ss", whole seconds only.
std::string ClockText(float seconds) {
  // Cuts off the fraction and holds negatives at 0: 125.9 gives 125, shown as "2:05" with the
  // seconds padded to two digits.
  const int whole = std::max(0, static_cast<int>(seconds));
  const int rest = whole % 60;
  return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* target = image.Get()) target->GetGameObject().SetActive(shown);
}

// The upright box around a rect, in canvas units.
LabelBox BoxAround(const engine::ResolvedRect& rect) {
  // Starts inside out, so the first corner sets both ends. All corners are needed because the rect
  // may be turned: a 100 x 20 rect at a right angle gives a box 20 wide and 100 high.
  LabelBox box{glm::vec2(std::numeric_limits<float>::max()),
               glm::vec2(std::numeric_limits<float>::lowest())};
  for (const glm::vec2& corner : rect.CanvasCorners()) {
    box.Min = glm::min(box.Min, corner);
    box.Max = glm::max(box.Max, corner);
  }
  return box;
}

// How big a target's body is, in world units: its largest circle shape.
float BodyRadius(const engine::GameObject& target) {
  float radius = 0.0f;
  for (const auto* shape : target.GetComponents<engine::CircleCollider2D>())
    radius = std::max(radius, shape->Radius);
  return radius > 0.0f ? radius : DEFAULT_BODY_RADIUS;
}

// A label that rides on its arrow keeps the arrows' frame, so it reads upright at any edge.
void KeepUpright(engine::Transform& label, const engine::Transform& arrow) {
  // A label that hangs elsewhere does not turn with the arrow, so its rotation is left alone.
  if (!label.IsChildOf(arrow)) return;
  const engine::Transform* frame = arrow.Parent();
  // Sets the world rotation, which cancels the arrow's turn. Without a parent the identity is
  // used; glm takes w first.
  label.SetRotation(frame ? frame->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// A label's rect, from its arrow's when it hangs right below it (as the template has it): moving
// the label does not move the arrow, so the arrow's rect need not be laid out again.
std::optional<engine::ResolvedRect> LabelRect(const engine::GameObject& label,
                                              const engine::GameObject& arrow,
                                              const engine::ResolvedRect& arrowRect) {
  const engine::Transform* parent = label.GetTransform().Parent();
  if (parent && &parent->GetGameObject() == &arrow)
    return engine::ResolveUiRectBelow(label, arrowRect);
  return engine::ResolveUiRect(label);
}

}  // namespace

engine::Routine Ingame::OnEnter() {
  // The base waits a frame before the callbacks are added, so an air or indicator event raised
  // during that wait does not reach this screen.
  co_await StartRoutine(AbstractUI::OnEnter());
  EventManager& events = EventManager::Instance();
  events.AddEvent(EventInfo::AIRVALUE_CHANGE,
                  GameClient::Callback<int>::Of(*this, &Ingame::EventAirValueChange));
  events.AddEvent(EventInfo::INDICATOR_EVENT,
                  GameClient::Callback<EUnitType>::Of(*this, &Ingame::EventIndicatorEvent));
}

void Ingame::Tick(float delta) {
  // Two clocks: _curTime restarts with each dialogue line, while _playSeconds runs on for the
  // elapsed time.
  _curTime += delta;
  _playSeconds += delta;
  if (engine::Text* elapsed = ElapsedText.Get()) elapsed->SetText(ClockText(_playSeconds));
  if (IsPlayDialogue) UpdatePlayDialogue(delta);
  // Advance is called once a tick, since its true result means one beep. It comes before
  // ShowAirWarning so that the colours show this tick's pulse.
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

// Replaces any lines still waiting with the new group and shows its first line at once;
// UpdatePlayDialogue brings on the rest.
void Ingame::PlayDialogue(std::vector<GameClient::DialogueData> data) {
  _texts = std::move(data);
  if (_texts.empty()) {
    // Nothing to show: the group is over at once, so whoever queues groups moves on.
    IsPlayDialogue = false;
    // The flag is cleared before the event, so a listener that starts another group from inside it
    // keeps that group playing. Nothing may touch the dialogue state after this call.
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
  // Before the arrows: their labels keep clear of the HUD as it is this frame.
  const engine::AudioSystem* audio = GetRuntime().Find<engine::AudioSystem>();
  SetShown(MuteRoom, audio && audio->IsMuted());
  UpdateRescueHud();
  UpdateIndicator();
}

void Ingame::UpdateRescueHud() {
  if (!Refugees) return;
  int home = 0;
  // An entry whose object is gone is skipped here but still counts in the total: with three
  // entries, one gone and one home, the text reads "1/3".
  for (const engine::Ref<Player::AbstractRefugee>& entry : *Refugees) {
    const Player::AbstractRefugee* refugee = entry.Get();
    if (!refugee) continue;
    // The icons follow the present state in both directions, so one is hidden again if its refugee
    // is no longer in Arrive.
    const bool arrived = refugee->GetUnitState() == Player::EUnitState::Arrive;
    home += arrived ? 1 : 0;
    switch (refugee->GetUnitType()) {
      case EUnitType::Vincent:
        SetShown(VincentHome, arrived);
        break;
      case EUnitType::Ann:
        SetShown(AnnHome, arrived);
        break;
      case EUnitType::Alex:
        SetShown(AlexHome, arrived);
        break;
      case EUnitType::None:
        break;
    }
  }
  if (engine::Text* rescued = RescuedText.Get())
    rescued->SetText(std::to_string(home) + "/" + std::to_string(Refugees->size()));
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
  if (const engine::UiSystem* ui = runtime.Find<engine::UiSystem>(); ui && !steering.empty()) {
    // One layout for every finger: nothing runs between them.
    const std::vector<engine::UiElement>& layout = ui->LayOut();
    // Touches on any button are dropped, not just those on the pause button; the other fingers go
    // on steering.
    std::erase_if(steering, [&layout](const engine::Touch& touch) {
      return engine::ButtonAt(layout, touch.Position) != nullptr;
    });
  }
  const int bits = TouchBits(steering, runtime.Screen().Width);
  // A first report with the touches alone. InputEvent sends a second one in the same frame, which
  // must contain these bits again.
  TouchDelegate.Invoke(bits);
  return bits;
}

void Ingame::InputEvent(int touchBits) {
  // This report comes last and is the one the play state keeps, so it carries the touches and
  // the steering keys too: a touch screen holds no mouse button.
  engine::Runtime& runtime = GetRuntime();
  const engine::Input& input = runtime.GetInput();
  // Only a plain left press on a button counts as a click. With the right button held as well, the
  // mouse steers even over a button.
  const bool clicking = input.MouseHeld(engine::MouseButton::Left) &&
                        !input.MouseHeld(engine::MouseButton::Right) &&
                        IsOnButton(input.MousePosition());
  // A click drops the mouse bits only; touches and keys in the same frame are still reported.
  const int mouseBits = clicking ? 0 : MouseBits(input, runtime.Screen().Width);
  TouchDelegate.Invoke(touchBits | mouseBits | KeyBits(input));
}

void Ingame::UpdateIndicator() {
  if (!MainPlayerTr || !CommandTr) return;
  const glm::vec3 player = MainPlayerTr->Position();
  const engine::Transform* box = nullptr;
  for (const auto* arrow : {&WhiteArrow, &GreenArrow, &RedArrow, &BlueArrow}) {
    // The first arrow that has a parent supplies the frame for all four, so the arrows are
    // expected to share one parent.
    if (!box && arrow->Get()) box = arrow->Get()->GetTransform().Parent();
  }
  // Without a frame the arrows still work: PlaceIndicator then keeps the placement at the screen
  // edge.
  const std::optional<ArrowFrame> frame =
      box ? ArrowFrame::Of(GetRuntime(), *box) : std::optional<ArrowFrame>();
  std::vector<Indicator> indicators;
  if (Refugees) {
    for (const engine::Ref<Player::AbstractRefugee>& entry : *Refugees) {
      const Player::AbstractRefugee* refugee = entry.Get();
      if (!refugee) continue;
      const engine::Ref<engine::RectTransform>* arrow = nullptr;
      const engine::Ref<engine::Text>* label = nullptr;
      switch (refugee->GetUnitType()) {
        case EUnitType::Vincent:
          arrow = &GreenArrow, label = &GreenArrowText;
          break;
        case EUnitType::Ann:
          arrow = &RedArrow, label = &RedArrowText;
          break;
        case EUnitType::Alex:
          arrow = &BlueArrow, label = &BlueArrowText;
          break;
        case EUnitType::None:
          break;
      }
      // A unit of type None has no arrow and adds no indicator.
      if (!arrow) continue;
      // Only crew still to be found are pointed at: not one in tow or home, but again one that
      // Space threw off the tether.
      const Player::EUnitState state = refugee->GetUnitState();
      // Set before PlaceLabels runs, which skips labels that are not active and so leaves their
      // room to others.
      if (engine::RectTransform* shown = arrow->Get())
        shown->GetGameObject().SetActive(state == Player::EUnitState::None ||
                                         state == Player::EUnitState::Approch);
      const glm::vec3 offset = refugee->GetTransform().Position() - player;
      // Placed even while hidden, so an arrow that comes back is already in position.
      indicators.push_back(PlaceIndicator(*arrow, *label, refugee->GetGameObject(), player, frame,
                                          DistanceLabel(offset)));
    }
  }
  // Added last, so the ship's label gives way to the crew's labels. It shows a name where the
  // others show a distance.
  indicators.push_back(PlaceIndicator(WhiteArrow, WhiteArrowText, CommandTr->GetGameObject(),
                                      player, frame, SHIP_LABEL));
  PlaceLabels(indicators);
}

// Places one arrow and writes its label, and returns plain pointers to both. They are meant for
// the PlaceLabels call of the same frame and must not be kept.
Ingame::Indicator Ingame::PlaceIndicator(const engine::Ref<engine::RectTransform>& arrow,
                                         const engine::Ref<engine::Text>& label,
                                         const engine::GameObject& target, const glm::vec3& player,
                                         const std::optional<ArrowFrame>& frame, std::string text) {
  const glm::vec3 at = target.GetTransform().Position();
  // The edge placement is the default. An offset of (30, 40, 0) scales to (600, 800), is clamped
  // to (600, 360) and turns the arrow about 59 degrees to the right.
  ArrowPlacement placement = PlaceArrow(at - player);
  const std::optional<glm::vec2> seen = frame ? frame->Project(at) : std::nullopt;
  if (seen && frame->Inside(*seen)) {
    // If the player has no projection, the centre of the frame stands in for the starting point.
    const glm::vec2 from = frame->Project(player).value_or(glm::vec2(0.0f));
    // The gap is the body's radius in canvas units plus BESIDE: a radius of 0.5 at 60 units per
    // world unit gives 30 + 6 = 36.
    placement =
        PlaceArrowBeside(*seen, from, BodyRadius(target) * frame->UnitsPerWorldUnitAt(at) + BESIDE);
  }
  engine::RectTransform* arrowRect = arrow.Get();
  if (arrowRect) {
    engine::Transform& transform = arrowRect->GetTransform();
    transform.SetLocalPosition(placement.Position);
    transform.SetLocalEulerAngles({0.0f, 0.0f, placement.AngleDegrees});
  }
  engine::Text* labelText = label.Get();
  if (labelText) {
    labelText->SetText(std::move(text));
    // Done after the arrow has been turned, as that turn carries the label along, and before
    // PlaceLabels measures the label's box.
    if (arrowRect) KeepUpright(labelText->GetTransform(), arrowRect->GetTransform());
  }
  return {arrowRect, labelText};
}

// Takes the labels in list order: each avoids the HUD pieces and the labels settled before it, so
// an earlier label has the better claim to its place.
void Ingame::PlaceLabels(const std::vector<Indicator>& indicators) {
  std::vector<LabelBox> taken;
  const auto keepOut = [&taken](const engine::GameObject* piece) {
    // Hidden HUD pieces take up no room.
    if (!piece || !piece->ActiveInHierarchy()) return;
    if (const auto rect = engine::ResolveUiRect(*piece))
      taken.push_back(BoxAround(*rect).Grown(LABEL_GAP));
  };
  for (const engine::Ref<engine::RectTransform>& piece : LabelKeepOut)
    keepOut(piece ? &piece->GetGameObject() : nullptr);
  // The muted icon sits on the first scene's own canvas, out of this template's reach; it is
  // looked up once, as it lives as long as the game.
  if (!_mutedIconLooked) {
    // Set before the search, so a scene without the icon is not searched again every frame. If
    // several indicators have an icon, the last one found is used.
    _mutedIconLooked = true;
    for (const MuteIndicator* mute : GetRuntime().GetScene().FindComponents<MuteIndicator>())
      if (mute->Icon) _mutedIcon = mute->Icon;
  }
  keepOut(_mutedIcon.Get());
  for (const Indicator& indicator : indicators) {
    if (!indicator.Arrow || !indicator.Label) continue;
    if (!indicator.Label->GetGameObject().ActiveInHierarchy()) continue;
    auto* label = indicator.Label->GetGameObject().GetComponent<engine::RectTransform>();
    const auto arrowRect = engine::ResolveUiRect(indicator.Arrow->GetGameObject());
    if (!label || !arrowRect) continue;
    const glm::vec2 home = LabelHome(*label);
    // Back to its home before measuring; otherwise each frame's shift would add to the last and
    // the label would drift away.
    label->SetAnchoredPosition(home);
    const auto labelRect =
        LabelRect(label->GetGameObject(), indicator.Arrow->GetGameObject(), *arrowRect);
    if (!labelRect) continue;
    // Away from where the arrow points, along its axis: towards the astronaut.
    const glm::mat2 arrowToCanvas(arrowRect->LocalToCanvas);
    // The 2 x 2 part of the matrix drops the translation, leaving only turn and scale, which is
    // what a direction needs.
    const glm::vec2 back = arrowToCanvas * glm::vec2(0.0f, -1.0f);
    // An arrow scaled to nothing has no direction: normalize would divide by zero, and the inverse
    // below would not exist.
    if (glm::length(back) <= 0.0f) continue;
    const glm::vec2 inward = glm::normalize(back);
    const LabelBox box = BoxAround(*labelRect);
    const glm::vec2 shift = inward * SlideClear(box, inward, taken);
    // The shift is in canvas units but the anchored position of a label below its arrow is in the
    // arrow's. For an unturned arrow scaled by 2, a shift of 10 becomes 5.
    label->SetAnchoredPosition(home + glm::inverse(arrowToCanvas) * shift);
    // The box is recorded where the label ended up, so the next labels avoid its real place.
    taken.push_back(box.Moved(shift).Grown(LABEL_GAP));
  }
}

// Remembers where each label stood when first asked about. That first call must come before the
// label is moved, or the moved position would be kept as its home.
glm::vec2 Ingame::LabelHome(engine::RectTransform& label) {
  for (const LabelSpot& spot : _labelHomes) {
    if (spot.Label.Get() == &label) return spot.Home;
  }
  _labelHomes.push_back({engine::RefTo(label), label.AnchoredPosition()});
  return _labelHomes.back().Home;
}

void Ingame::UpdatePlayDialogue(float delta) {
  (void)delta;
  const DataManager& data = DataManager::Instance();
  const float characters = static_cast<float>(_curTextLength);
  const float byLength = characters * data.PlayTimePerText;
  // A line stays for its length times PlayTimePerText, but never less than the minimum. With 0.1
  // seconds a character and a minimum of 2, 40 characters last 4 seconds and 10 characters last 2.
  const float duration = byLength > data.PlayDialogueMinTime ? byLength : data.PlayDialogueMinTime;
  if (_curTime <= duration) return;
  _curTime = 0.0f;
  if (!_texts.empty()) {
    PopText();
    return;
  }
  // Same order as in PlayDialogue: the flag goes down first, then the event, from which the next
  // group may start.
  IsPlayDialogue = false;
  EventDoneDialogue();
}

// Shows the first waiting line and removes it from the queue. _texts must not be empty; both
// callers check that.
void Ingame::PopText() {
  _curTime = 0.0f;
  _curText = std::move(_texts.front());
  // Read from _curText, since the queue's front has just been moved from.
  _curTextLength = engine::Utf8Length(_curText.Text);
  _texts.erase(_texts.begin());
  SetShown(TextObj, true);
  if (engine::Text* script = Script.Get()) script->SetText(_curText.Text);
  // Exactly one of the two backgrounds shows: a distance of 49 picks TextBgr1, 50 picks TextBgr2.
  SetShown(TextBgr1, _curText.Distance < FAR_LINE_DISTANCE);
  SetShown(TextBgr2, _curText.Distance >= FAR_LINE_DISTANCE);
  if (engine::Text* english = English.Get()) english->SetText(_curText.English);
  // Faces count from 1, so face 1 is entry 0 of both lists. Outside the range the previous
  // portrait stays, but the speaker's name is cleared.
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
  // Hidden before the event goes out, so that a group started by a listener can show the box again
  // without having it closed behind it.
  SetShown(TextObj, false);
  EventManager::Instance().InvokeEvent(EventInfo::DIALOGUE_DONE);
}

void Ingame::EventAirValueChange(int value) {
  // The number stops at 0 even when the value is negative.
  if (engine::Text* text = AirGaugeText.Get()) text->SetText(std::to_string(std::max(value, 0)));
  if (engine::Image* bar = AirGaugeBar.Get())
    bar->FillAmount = static_cast<float>(value) / static_cast<float>(GameClient::DefaultValue::Air);
  // The text changes only on a rise, so it keeps its amount while it floats, even as the air falls
  // again.
  if (const int added = _airWarning.Read(value); added > 0) {
    // Appended: GCC 12 at -O2 warns falsely (-Wrestrict) on a literal + a temporary string.
    if (engine::Text* refill = RefillText.Get())
      refill->SetText(std::string("+").append(std::to_string(added)));
  }
  ShowAirWarning();
}

// Only shows what _airWarning holds and moves no timer, so the air event can call it between ticks
// without speeding up the alarm.
void Ingame::ShowAirWarning() {
  const glm::vec4 colour = _airWarning.GaugeColor();
  if (engine::Image* bar = AirGaugeBar.Get()) bar->Color = colour;
  if (engine::Text* number = AirGaugeText.Get()) {
    const bool low = _airWarning.Fraction() < AirWarning::kAmberBelow;
    // Above the amber line the number stays white, so a refill's flash shows there on the bar
    // alone.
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
    // Kept the first time, before the text is moved, so each float starts from the same place and
    // not from where the last one ended.
    if (!_refillHome) _refillHome = rect->AnchoredPosition();
    rect->SetAnchoredPosition(*_refillHome + glm::vec2(0.0f, 24.0f * progress));
  }
  // Fades slowly at first: halfway through, the text is 12 units up with an alpha of 0.75, and at
  // the end it is clear.
  refill->Color.a = 1.0f - progress * progress;
}

// Hides the arrow at once. UpdateIndicator sets it again from the unit's state on its next pass,
// so it stays hidden only when the state is neither None nor Approch.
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

// The popup's own active flag is the pause state here; there is no second flag to keep in step
// with it.
bool Ingame::IsPaused() const {
  const engine::GameObject* popup = Popup.Get();
  return popup && popup->ActiveSelf();
}

void Ingame::OnClickQuit() {
  GetRuntime().GetLog().Write("OnClick Quit !");
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Intro);
}

void Ingame::OnClickTutorialExit() {
  // The popup stays open after this command until CloseTutorialPopup is called.
  GetRuntime().GetLog().Write("On Click Tutorial Exit ! ");
  SendCommand(ButtonEvent::INGAME_TUTORIAL_EXIT);
}

void Ingame::CloseTutorialPopup() {
  SetShown(TutorialPopup, false);
}

void Ingame::DescribeFields(engine::FieldList& fields) {
  AbstractUI::DescribeFields(fields);
  // Read-only entries are functions, so they give the value at the time of reading.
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
  fields.Add("MuteRoom", MuteRoom);
  fields.Add("RescuedText", RescuedText);
  fields.Add("ElapsedText", ElapsedText);
  fields.Add("VincentHome", VincentHome);
  fields.Add("AnnHome", AnnHome);
  fields.Add("AlexHome", AlexHome);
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
  // Refugees is a pointer that may not be set yet, and then counts as 0.
  fields.AddReadOnly("Refugees", [this] { return Refugees ? Refugees->size() : 0; });
  fields.Add("TutorialPopup", TutorialPopup);
  fields.Add("LabelKeepOut", LabelKeepOut);
}

void Ingame::DescribeHandlers(engine::HandlerList& handlers) {
  handlers.Add(OPTION_HANDLER, [this] { OnClickOption(); });
  handlers.Add("OnClickResume", [this] { OnClickResume(); });
  handlers.Add("OnClickQuit", [this] { OnClickQuit(); });
  handlers.Add("OnClickTutorialExit", [this] { OnClickTutorialExit(); });
}

}  // namespace Voidrift::UI
