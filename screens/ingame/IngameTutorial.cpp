#include "screens/ingame/IngameTutorial.h"

#include <iterator>
#include <optional>
#include <string>

#include "engine/platform/UserStorage.h"
#include "engine/runtime/Runtime.h"
#include "screens/ButtonEvent.h"
#include "screens/Ingame.h"
#include "screens/ingame/Shown.h"

namespace Voidrift::UI {

namespace {

struct Step {
  int Bits;  // the steering asked for: left only, right only, both
  float Seconds;
  const char* TouchPrompt;
  const char* DesktopPrompt;  // keys first: a window has no halves to hold unless clicked
};

constexpr Step STEPS[] = {
    {1, IngameTutorial::TURN_HOLD,
     "화면 왼쪽 절반을 누르고 있으세요: 왼쪽으로 돕니다.\n"
     "Hold the LEFT half of the screen: it turns left.",
     "A 키를 누르고 있으세요 (또는 왼쪽 절반을 클릭): 왼쪽으로 돕니다.\n"
     "Hold A (or click and hold the LEFT half): it turns left."},
    {2, IngameTutorial::TURN_HOLD,
     "이번엔 오른쪽 절반: 오른쪽으로 돕니다.\n"
     "Now the RIGHT half: it turns right.",
     "이번엔 D 키 (또는 오른쪽 절반): 오른쪽으로 돕니다.\n"
     "Now hold D (or the RIGHT half): it turns right."},
    {3, IngameTutorial::PUSH_HOLD,
     "양쪽을 함께 누르면 앞으로 나아갑니다.\n"
     "Both halves together: it moves forward.",
     "W 키 (또는 마우스 오른쪽 버튼): 앞으로 나아갑니다.\n"
     "Hold W (or the right mouse button): it moves forward."},
};
// The record's text once the teaching is done; anything else teaches again.
constexpr const char* DONE = "1\n";
constexpr int STEP_COUNT = static_cast<int>(std::size(STEPS));

}  // namespace

bool IngameTutorial::Remembered(const engine::Runtime& runtime) {
  const engine::UserStorage* storage = runtime.Find<engine::UserStorage>();
  const std::optional<std::string> record = storage ? storage->Read(RECORD) : std::nullopt;
  return record && *record == DONE;
}

void IngameTutorial::Forget(engine::Runtime& runtime) {
  if (engine::UserStorage* storage = runtime.Find<engine::UserStorage>())
    storage->Write(RECORD, "0\n");
}

void IngameTutorial::Begin() {
  _step = 0;
  _held = 0.0f;
  SetShown(_screen.TutorialPopup, true);
  ShowStep();
}

void IngameTutorial::ShowStep() {
  _byTouch = _screen.GetRuntime().GetInput().TouchIsLatest();
  const Step& step = STEPS[_step];
  if (engine::Text* text = _screen.TutorialText.Get())
    text->SetText(_byTouch ? step.TouchPrompt : step.DesktopPrompt);
}

void IngameTutorial::Update(int bits, float delta) {
  const engine::GameObject* popup = _screen.TutorialPopup.Get();
  if (!popup || !popup->ActiveSelf() || _step >= STEP_COUNT) return;
  // The wording follows the hand: a player who picks up the mouse or a key reads about those.
  if (_screen.GetRuntime().GetInput().TouchIsLatest() != _byTouch) ShowStep();
  // Held time adds up while the asked-for halves are held; anything else does not undo it.
  if (bits == STEPS[_step].Bits) _held += delta;
  if (_held < STEPS[_step].Seconds) return;
  _held = 0.0f;
  if (++_step < STEP_COUNT) {
    ShowStep();
    return;
  }
  Finish();
}

void IngameTutorial::Finish() {
  engine::Runtime& runtime = _screen.GetRuntime();
  if (engine::UserStorage* storage = runtime.Find<engine::UserStorage>())
    storage->Write(RECORD, DONE);
  CloseTutorialPopup();
  _screen.SendCommand(ButtonEvent::INGAME_TUTORIAL_EXIT);
}

void IngameTutorial::OnClickTutorialExit() {
  _screen.GetRuntime().GetLog().Write("On Click Tutorial Exit ! ");
  _screen.SendCommand(ButtonEvent::INGAME_TUTORIAL_EXIT);
}

void IngameTutorial::CloseTutorialPopup() {
  SetShown(_screen.TutorialPopup, false);
}

}  // namespace Voidrift::UI
