#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameComponents.h"
#include "cutscenes/IntroController.h"
#include "cutscenes/PlayerIntroController.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CameraManager.h"
#include "framework/PrefabPath.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The first scene of the game (client and camera rig), the opening screen, and the script built
// in code with `steamEffects` effects and one figure.
class OpeningScene {
 public:
  explicit OpeningScene(int steamEffects) : Rt(VOIDRIFT_DATA_DIR, 5) {
    engine::InstallStandardSubsystems(Rt);
    Voidrift::RegisterGameComponents(Rt.Registry());
    Rt.GetTrace().KeepRecords(true);
    Rt.LoadScene("Scenes/Main");
    Rig = GameClient::CameraManager::Instance();
    // As play's camera reset leaves it.
    Rig->Filter->SetActive(false);
    engine::GameObject& screen = Rt.Instantiate(GameClient::PrefabPath::UI_DISPLAY);
    Text = screen.Find("Canvas/Image/Text")->GetComponent<engine::Text>();
    Faces = screen.Find("Canvas/Image/Face");

    engine::Scene& scene = Rt.GetScene();
    engine::GameObject& root = scene.CreateObject("Opening");
    engine::GameObject& steam = scene.CreateObject("Steam", &root);
    for (int i = 0; i < steamEffects; ++i) {
      auto& effect = scene.CreateObject("Leak", &steam).AddComponent<engine::ParticleEffect>();
      effect.PlayOnCreate = false;
      Effects.push_back(&effect);
    }
    engine::GameObject& figures = scene.CreateObject("Figures", &root);
    engine::GameObject& figure = scene.CreateObject("Figure", &figures);
    Figure = &figure;
    Body = &scene.CreateObject("Body", &figure);
    Animator = &Body->AddComponent<engine::Animator>();
    auto& controller = figure.AddComponent<PlayerIntroController>();
    controller.playerAnimator = engine::RefTo(*Animator);
    controller.player = Body->TransformRef();
    auto& script = root.AddComponent<IntroController>();
    script.steamGroup = steam.TransformRef();
    script.playerGroup = figures.TransformRef();
  }

  void Step() {
    ++Frame;
    Rt.Step(kFrame);
  }
  // Space down for one frame.
  void StepWithSpace() {
    engine::InputPump& pump = *Rt.Find<engine::InputPump>();
    pump.Queue({engine::InputEvent::Kind::KeyDown, 0, {}, {}, "space"});
    Step();
    pump.Queue({engine::InputEvent::Kind::KeyUp, 0, {}, {}, "space"});
  }

  std::string ShownPortraits() const {
    // Joins the names of all active portraits. Two shown at once would read "VincentAnn" and fail
    // a comparison with one name, so equality also proves that the others are hidden.
    std::string shown;
    for (const auto& face : Faces->GetTransform().Children())
      if (face->ActiveSelf()) shown += face->Name();
    return shown;
  }
  int IngameRequests() {
    // The count covers the whole run so far, so a repeated request shows up as 2.
    int count = 0;
    for (const nlohmann::json& record : Rt.GetTrace().Records())
      if (record["type"] == "transit" && record["to"] == "Ingame") ++count;
    return count;
  }
  glm::vec4 FilterColour() const { return Rig->Filter->GetComponent<engine::Image>()->Color; }

  engine::Runtime Rt;
  GameClient::CameraManager* Rig = nullptr;
  engine::Text* Text = nullptr;
  engine::GameObject* Faces = nullptr;
  engine::GameObject* Figure = nullptr;
  engine::GameObject* Body = nullptr;
  engine::Animator* Animator = nullptr;
  std::vector<engine::ParticleEffect*> Effects;
  int Frame = 0;
};

struct Line {
  // Only a view: the text it is made from has to outlive the table of lines.
  std::string_view Text;
  std::string Portrait;
};

TEST(OpeningScript, LinesComeOnTimeWithTheirPortraitsAndTheSteamDelaysTheLast) {
  // The lines as written for the opening, compared with what the text widget shows.
  const std::vector<Line> lines = {
      {"내일이면 180일의 임무를 마치고 지구에 도착한다. 고생했네,", "Vincent"},
      {"이번 임무의 성과는 훌륭하네요,", "Ann"},
      {"지구에 돌아가면 기자들이 잔뜩 있겠지?", "Alex"},
      {"무슨일이지? 모두 충격에 대비해!", "Vincent"},
      {"운석?! 어째서 레이더가 잡아내지 못했지?", "Hero"},
  };
  for (int effects : {0, 1, 4}) {
    SCOPED_TRACE(effects);
    OpeningScene s(effects);
    // The script first runs in frame 1: 0, 5.5, 7.5, 9.5 and 17 + 0.05 per effect seconds on.
    const std::vector<int> want = {1, 331, 451, 571, 1021 + 3 * effects};
    std::vector<int> seen;
    std::string last;
    while (s.Frame < 1100 + 3 * effects) {
      s.Step();
      if (s.Text->Text == last) continue;
      last = s.Text->Text;
      seen.push_back(s.Frame);
      ASSERT_LE(seen.size(), lines.size()) << last;
      EXPECT_EQ(last, lines[seen.size() - 1].Text);
      EXPECT_EQ(s.ShownPortraits(), lines[seen.size() - 1].Portrait);
    }
    EXPECT_EQ(seen, want);
  }
}

TEST(OpeningScript, AlarmFlipsTheRedFilterEveryThreeTenthsFromLineFour) {
  OpeningScene s(0);
  engine::GameObject& red = *s.Rig->RedFilter;
  while (s.Frame < 570) {
    s.Step();
    ASSERT_FALSE(red.ActiveSelf()) << "frame " << s.Frame;
  }
  // 0.3 s is 18 frames; the first flip (on) comes with line 4 in frame 571. It blinks on until play
  // is requested at the white-out's end, and play hides it.
  for (int frame = 571; s.IngameRequests() == 0; ++frame) {
    // Without steam the request is due in frame 1232 (white-out from 1141, 91 frames of it, then
    // the request), so the bound only ends a run that would never finish.
    ASSERT_LT(frame, 1300) << "play was never requested";
    s.Step();
    // Whole-number division gives the flip's index: frames 571 to 588 give 0 and are on, 589 to
    // 606 give 1 and are off.
    EXPECT_EQ(red.ActiveSelf(), ((frame - 571) / 18) % 2 == 0) << "frame " << frame;
  }
}

TEST(OpeningScript, FiguresMoveAndSteamRestartsOneByOneTwoSecondsAfterLineFour) {
  OpeningScene s(3);
  while (s.Frame < 690) s.Step();
  // Frame 690 is the last one before the two seconds (120 frames) after frame 571 are over, so
  // nothing may have moved yet.
  EXPECT_FALSE(s.Animator->IsPending(PlayerIntroController::TRIGGER_WARNING));
  EXPECT_EQ(s.Body->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(s.Effects[0]->IsPlaying());
  s.Step();
  EXPECT_TRUE(s.Animator->IsPending(PlayerIntroController::TRIGGER_WARNING));
  EXPECT_NEAR(s.Body->GetTransform().LocalPosition().y, -2.0f, 1e-4f);
  // Effect k restarts 0.05 s (3 frames) after effect k - 1.
  for (int k = 0; k < 3; ++k) {
    while (s.Frame < 691 + 3 * k) s.Step();
    EXPECT_TRUE(s.Effects[k]->IsPlaying()) << k;
    if (k + 1 < 3) {
      // The next effect must still be idle; this tells a one-by-one restart from all starting
      // together.
      EXPECT_FALSE(s.Effects[k + 1]->IsPlaying()) << k + 1;
    }
  }
}

TEST(OpeningScript, WhiteOutShowsTheFilterAndIsOpaqueOneFrameBeforePlayIsRequested) {
  const int effects = 2;
  OpeningScene s(effects);
  // Line 5 in frame 1021 + 3n, the white-out 2 s later.
  const int first = 1141 + 3 * effects;
  while (s.Frame < first - 1) s.Step();
  // With two effects the white-out starts in frame 1147, so this looks at frame 1146.
  EXPECT_FALSE(s.Rig->Filter->ActiveSelf());
  // Both ends are included: step 0 shows the filter fully transparent, step 45 is at 0.5, and the
  // last step reaches 1.
  for (int i = 0; i <= IntroController::WHITE_OUT_STEPS; ++i) {
    s.Step();
    ASSERT_TRUE(s.Rig->Filter->ActiveSelf()) << "step " << i;
    const glm::vec4 colour = s.FilterColour();
    EXPECT_EQ(glm::vec3(colour), glm::vec3(1.0f));
    EXPECT_NEAR(colour.a, static_cast<float>(i) / 90.0f, 1e-6f) << "step " << i;
    EXPECT_EQ(s.IngameRequests(), 0) << "step " << i;
  }
  EXPECT_EQ(s.FilterColour(), glm::vec4(1.0f));
  // Opaque white has now been drawn for one whole frame; the request may come only in this next
  // one, or the change of scene would show through.
  s.Step();
  EXPECT_EQ(s.IngameRequests(), 1);
  // Two more seconds show that the request is not repeated.
  for (int i = 0; i < 120; ++i) s.Step();
  EXPECT_EQ(s.IngameRequests(), 1);
}

// The figures are aboard (hidden) until the break-up and have no move to replay: Space brings
// the warning line back for two seconds, then the script's own line, unless the script has moved
// on meanwhile. Its timing is untouched.
TEST(OpeningScript, SpaceWhileTheFiguresAreAboardReplaysTheWarningLine) {
  struct Case {
    int Press;
    std::string_view After;  // the line two seconds on
    std::string AfterPortrait;
  };
  const Case cases[] = {{200, IntroController::LINE_1, "Vincent"},
                        {420, IntroController::LINE_3, "Alex"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Space in frame " + std::to_string(c.Press));
    OpeningScene s(0);
    s.Figure->SetActive(false);
    while (s.Frame < c.Press - 1) s.Step();
    s.StepWithSpace();
    EXPECT_EQ(s.Text->Text, IntroController::LINE_4);
    EXPECT_EQ(s.ShownPortraits(), "Vincent");
    EXPECT_FALSE(s.Animator->IsPending(PlayerIntroController::TRIGGER_WARNING));
    while (s.Frame < c.Press + 120) s.Step();
    EXPECT_EQ(s.Text->Text, c.After);
    EXPECT_EQ(s.ShownPortraits(), c.AfterPortrait);
    while (s.Frame < 571) s.Step();
    EXPECT_EQ(s.Text->Text, IntroController::LINE_4);
  }
}

// Once out, the figures replay their move and the dialogue box is left alone.
TEST(OpeningScript, SpaceWithTheFiguresOutLeavesTheLineAlone) {
  OpeningScene s(0);
  while (s.Frame < 199) s.Step();
  s.StepWithSpace();
  EXPECT_EQ(s.Text->Text, IntroController::LINE_1);
  EXPECT_TRUE(s.Animator->IsPending(PlayerIntroController::TRIGGER_WARNING));
}

TEST(OpeningScript, StopsAtAMissingPortraitWithoutRequestingPlay) {
  OpeningScene s(0);
  s.Faces->FindDescendant("Alex")->GetScene().DestroyNow(*s.Faces->FindDescendant("Alex"));
  for (int i = 0; i < 1400; ++i) s.Step();
  EXPECT_EQ(s.Text->Text, IntroController::LINE_2);
  EXPECT_FALSE(s.Rig->RedFilter->ActiveSelf());
  EXPECT_EQ(s.IngameRequests(), 0);
}

}  // namespace
