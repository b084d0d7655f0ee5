/*
 * Runs the opening as two timed routines over shared dialogue state. WarningWarning finds the
 * screen, shows the first three lines, starts StartSteam and then blinks the red filter.
 * StartSteam carries the story on through the figures, steam and last line to WhiteOut, which
 * requests play. Script lines go through ShowLine, which records them in _scriptLine and counts
 * them. A replay on Space calls Show directly, so it can borrow the box and put the recorded line
 * back. FindScreen must succeed before either path can show anything.
 */
#include "cutscenes/IntroController.h"

#include <vector>

#include <glm/glm.hpp>

#include "cutscenes/PlayerIntroController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"
#include "screens/Display.h"

namespace {

// Looked up from the object holding the Display component. FindScreen refuses to go on without
// Text and Face, while English and Speaker may be absent.
constexpr const char* TEXT_PATH = "Canvas/Image/Text";
constexpr const char* FACE_PATH = "Canvas/Image/Face";
constexpr const char* ENGLISH_PATH = "Canvas/Image/English";
constexpr const char* SPEAKER_PATH = "Canvas/Image/Speaker";

// The name beside each portrait of the opening.
std::string_view SpeakerOf(std::string_view portrait) {
  // The keys are the names of the portrait objects under Face, so renaming a portrait there means
  // changing it here too. The views point at string literals and stay valid after the call.
  if (portrait == "Vincent") return "빈센트 · Vincent";
  if (portrait == "Ann") return "앤 · Ann";
  if (portrait == "Alex") return "알렉스 · Alex";
  if (portrait == "Hero") return "우주비행사 · Astronaut";
  return "";
}

// A missing object and an object without a Text widget both give an unset Ref, which Show tests
// before it writes.
engine::Ref<engine::Text> TextAt(engine::GameObject& root, const char* path) {
  engine::GameObject* found = root.Find(path);
  engine::Text* widget = found ? found->GetComponent<engine::Text>() : nullptr;
  return widget ? engine::RefTo(*widget) : engine::Ref<engine::Text>();
}
// White with zero alpha rather than transparent black: mixing towards WHITE then changes opacity
// alone, for example (1, 1, 1, 0.5) halfway, with no grey in between.
constexpr glm::vec4 WHITE_CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Looks one level down and takes the first match, or null. The pointer does not own the child, so
// callers look it up anew instead of storing it.
engine::GameObject* DirectChild(const engine::Transform& parent, std::string_view name) {
  for (const auto& child : parent.Children())
    if (child->Name() == name) return child.get();
  return nullptr;
}

// Taken before the first wait, so effects destroyed meanwhile are passed over.
std::vector<engine::Ref<engine::ParticleEffect>> EffectsUnder(
    const engine::Ref<engine::Transform>& group) {
  // Stays empty when the group is unset, in which case StartSteam skips its steam loop and goes
  // straight to the wait after it.
  std::vector<engine::Ref<engine::ParticleEffect>> effects;
  if (engine::Transform* root = group.Get()) {
    for (engine::ParticleEffect* effect :
         root->GetGameObject().GetComponentsInChildren<engine::ParticleEffect>())
      effects.push_back(engine::RefTo(*effect));
  }
  return effects;
}

}  // namespace

void IntroController::DescribeFields(engine::FieldList& fields) {
  fields.Add("steamGroup", steamGroup);
  fields.Add("playerGroup", playerGroup);
  fields.Add("textGroup", textGroup);
}

void IntroController::OnFirstRun() {
  StartRoutine(WarningWarning());
}

void IntroController::OnFrame(float delta) {
  (void)delta;
  // Once out, the figures replay their own move on Space.
  if (GetRuntime().GetInput().KeyWentDown(REPLAY_KEY) && !FiguresOut())
    StartRoutine(ReplayWarningLine());
}

// One visible figure is enough to give Space to the figures. ActiveInHierarchy also counts a
// figure as hidden when a parent is switched off. With no playerGroup the answer is false, so
// Space brings back the warning line.
bool IntroController::FiguresOut() const {
  const engine::Transform* group = playerGroup.Get();
  if (!group) return false;
  for (const PlayerIntroController* figure :
       group->GetGameObject().GetComponentsInChildren<PlayerIntroController>()) {
    if (figure->GetGameObject().ActiveInHierarchy()) return true;
  }
  return false;
}

engine::Routine IntroController::ReplayWarningLine() {
  // Before the script has found its dialogue box there is nowhere to show the line.
  if (!_logText || _scriptLines == 0) co_return;
  // Both counters are noted before the wait to tell afterwards whether this replay still owns the
  // box. Pressing Space at 0 s and again at 1 s gives replays 1 and 2: the first wakes at 2 s,
  // sees 2 and leaves, and the second restores the script's line at 3 s.
  const int replay = ++_replays;
  const int scriptLines = _scriptLines;
  if (!Show(LINE_4, ENGLISH_4, "Vincent")) co_return;
  co_await engine::WaitSeconds{LINE_SECONDS};
  // A changed _scriptLines means the script has shown a newer line during the wait; restoring now
  // would only repeat it over itself and could cut short a later replay.
  if (replay != _replays || scriptLines != _scriptLines) co_return;
  Show(_scriptLine.Text, _scriptLine.English, _scriptLine.Portrait);
}

engine::Routine IntroController::WarningWarning() {
  if (!FindScreen()) co_return;
  if (!ShowLine(LINE_1, ENGLISH_1, "", "Vincent")) co_return;
  co_await engine::WaitSeconds{LINE1_SECONDS};
  if (!ShowLine(LINE_2, ENGLISH_2, "Vincent", "Ann")) co_return;
  co_await engine::WaitSeconds{LINE_SECONDS};
  if (!ShowLine(LINE_3, ENGLISH_3, "Ann", "Alex")) co_return;
  co_await engine::WaitSeconds{LINE_SECONDS};
  // Not awaited, so the alarm blinks while the steam and the last lines play. The blinking has no
  // link to StartSteam's outcome and stops when FlipRedFilter returns false.
  StartRoutine(StartSteam());
  while (FlipRedFilter()) co_await engine::WaitSeconds{ALARM_FLIP_SECONDS};
}

engine::Routine IntroController::StartSteam() {
  if (!ShowLine(LINE_4, ENGLISH_4, "Alex", "Vincent")) co_return;
  co_await engine::WaitSeconds{LINE_SECONDS};
  PlayFigures();
  // The range-for keeps the returned list alive across the waits inside the loop. Each Ref is
  // tested when its turn comes, since an effect may be destroyed in the meantime.
  for (const engine::Ref<engine::ParticleEffect>& effect : EffectsUnder(steamGroup)) {
    if (effect) {
      effect->Stop();
      effect->Play();
    }
    // Waited even for an effect that is gone, so the rhythm holds: ten effects take about half a
    // second.
    co_await engine::WaitSeconds{STEAM_STEP_SECONDS};
  }
  co_await engine::WaitSeconds{AFTER_STEAM_SECONDS};
  if (!ShowLine(LINE_5, ENGLISH_5, "Vincent", "Hero")) co_return;
  co_await engine::WaitSeconds{LINE_SECONDS};
  co_await StartRoutine(WhiteOut());
}

engine::Routine IntroController::WhiteOut() {
  GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  engine::GameObject* filter = rig ? rig->Filter.Get() : nullptr;
  engine::Image* found = filter ? filter->GetComponent<engine::Image>() : nullptr;
  // Checked before the fade; without the image the routine logs and ends here, ahead of the scene
  // request.
  if (!found) {
    Fail("the camera rig has no Filter with an image");
    co_return;
  }
  // Play's camera reset hides the filter, so a second opening would fade an unseen image.
  filter->SetActive(true);
  // Held as a Ref because the fade spans many frames. If the image disappears midway the count
  // still runs out and the scene change is still requested.
  const engine::Ref<engine::Image> image = engine::RefTo(*found);
  // Both ends are included: i = 0 gives alpha 0, 45 gives 0.5 and 90 gives 1. The fade is counted
  // in frames, not seconds, so it lasts about 1.5 s at 60 frames a second.
  for (int i = 0; i <= WHITE_OUT_STEPS; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(WHITE_OUT_STEPS);
    if (image) image->Color = glm::mix(WHITE_CLEAR, WHITE, t);
    co_await engine::NextFrame{};
  }
  GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Ingame);
}

bool IntroController::FindScreen() {
  auto* screen = GetRuntime().GetScene().FindComponent<Voidrift::UI::Display>();
  if (!screen) {
    Fail("there is no opening screen");
    return false;
  }
  engine::GameObject& root = screen->GetGameObject();
  engine::GameObject* text = root.Find(TEXT_PATH);
  engine::Text* widget = text ? text->GetComponent<engine::Text>() : nullptr;
  if (!widget) {
    Fail(std::string("the opening screen has no text widget at ") + TEXT_PATH);
    return false;
  }
  engine::GameObject* faces = root.Find(FACE_PATH);
  if (!faces) {
    Fail(std::string("the opening screen has no ") + FACE_PATH);
    return false;
  }
  // Members are set after both required objects are found, so a failed search leaves no
  // half-filled screen and ReplayWarningLine keeps returning early.
  _logText = engine::RefTo(*widget);
  _characterGroup = faces->TransformRef();
  _englishText = TextAt(root, ENGLISH_PATH);
  _speakerText = TextAt(root, SPEAKER_PATH);
  return true;
}

bool IntroController::ShowLine(std::string_view text, std::string_view english,
                               std::string_view hidden, std::string_view shown) {
  if (!_logText || !_characterGroup) {
    Fail("the opening screen is gone");
    return false;
  }
  // The outgoing portrait is looked up before anything changes, so a bad name leaves the old line
  // on screen untouched.
  engine::GameObject* hide = hidden.empty() ? nullptr : DirectChild(*_characterGroup, hidden);
  if (!hidden.empty() && !hide) {
    Fail("the opening screen has no portrait \"" + std::string(hidden) + "\"");
    return false;
  }
  if (!Show(text, english, shown)) return false;
  // A replayed warning may have put its own portrait there instead.
  if (hide && hidden != shown) hide->SetActive(false);
  // Recorded once the line is really up. The text is copied because _scriptLine outlives the call,
  // and the raised count tells a waiting replay not to restore the older line.
  _scriptLine = {std::string(text), std::string(english), std::string(shown)};
  ++_scriptLines;
  return true;
}

// Changes the box without touching _scriptLine or _scriptLines, which is what lets a replay pass
// without the script noticing.
bool IntroController::Show(std::string_view text, std::string_view english,
                           std::string_view portrait) {
  if (!_logText || !_characterGroup) {
    Fail("the opening screen is gone");
    return false;
  }
  engine::GameObject* show = DirectChild(*_characterGroup, portrait);
  if (!show) {
    Fail("the opening screen has no portrait \"" + std::string(portrait) + "\"");
    return false;
  }
  engine::GameObject* before =
      _portraitShown.empty() ? nullptr : DirectChild(*_characterGroup, _portraitShown);
  _logText->SetText(std::string(text));
  if (_englishText) _englishText->SetText(std::string(english));
  if (_speakerText) _speakerText->SetText(std::string(SpeakerOf(portrait)));
  // When the same portrait is shown again it is left on instead of being switched off and on.
  if (before && before != show) before->SetActive(false);
  show->SetActive(true);
  _portraitShown = std::string(portrait);
  return true;
}

void IntroController::PlayFigures() {
  engine::Transform* group = playerGroup.Get();
  if (!group) return;
  // Gathered as Refs before the first call, so a figure destroyed while an earlier one starts is
  // skipped.
  std::vector<engine::Ref<PlayerIntroController>> figures;
  for (PlayerIntroController* figure :
       group->GetGameObject().GetComponentsInChildren<PlayerIntroController>())
    figures.push_back(engine::RefTo(*figure));
  for (const engine::Ref<PlayerIntroController>& figure : figures)
    if (figure) figure->PlayWarning();
}

bool IntroController::FlipRedFilter() {
  GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  engine::GameObject* red = rig ? rig->RedFilter.Get() : nullptr;
  if (!red) {
    Fail("the camera rig has no RedFilter");
    return false;
  }
  // Toggles from the filter's current state, so no separate flag can drift out of step. At one
  // flip per 0.3 s a full blink takes 0.6 s.
  red->SetActive(!red->ActiveSelf());
  return true;
}

// Only writes to the log, despite the wording of the message; the caller has to return to end its
// routine.
void IntroController::Fail(const std::string& what) {
  GetRuntime().GetLog().Write(GetGameObject().Path() + ": IntroController stops: " + what);
}
