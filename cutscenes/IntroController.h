#pragma once
// The opening script: five lines of dialogue with their portraits, the alarm blinking the red
// filter, the figures' warning move, the steam, the white-out and the request for play. Space
// while the figures are still aboard (hidden until the break-up, so they have no move to replay)
// brings the warning line back for a moment instead; the script goes on as timed.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class IntroController : public engine::Component {
 public:
  static constexpr float LINE1_SECONDS = 5.5f;
  static constexpr float LINE_SECONDS = 2.0f;
  static constexpr float ALARM_FLIP_SECONDS = 0.3f;
  static constexpr float STEAM_STEP_SECONDS = 0.05f;
  static constexpr float AFTER_STEAM_SECONDS = 5.5f;
  // The white-out's colour steps, one a frame; the last is opaque.
  static constexpr int WHITE_OUT_STEPS = 90;

  static constexpr std::string_view LINE_1 =
      "내일이면 180일의 임무를 마치고 지구에 도착한다. 고생했네,";
  static constexpr std::string_view LINE_2 = "이번 임무의 성과는 훌륭하네요,";
  static constexpr std::string_view LINE_3 = "지구에 돌아가면 기자들이 잔뜩 있겠지?";
  static constexpr std::string_view LINE_4 = "무슨일이지? 모두 충격에 대비해!";
  static constexpr std::string_view LINE_5 = "운석?! 어째서 레이더가 잡아내지 못했지?";
  // Shown smaller under each line.
  static constexpr std::string_view ENGLISH_1 =
      "Tomorrow our 180-day mission ends and we reach Earth. Well done, everyone,";
  static constexpr std::string_view ENGLISH_2 = "The results of this mission are excellent,";
  static constexpr std::string_view ENGLISH_3 =
      "There'll be crowds of reporters waiting when we get home, right?";
  static constexpr std::string_view ENGLISH_4 = "What's happening? Everyone, brace for impact!";
  static constexpr std::string_view ENGLISH_5 = "A meteorite?! Why didn't the radar catch it?";

  // Parent of the steam effects restarted one by one after the alarm.
  engine::Ref<engine::Transform> steamGroup;
  // Parent of the astronaut figures.
  engine::Ref<engine::Transform> playerGroup;
  // Kept on the template; the script does not read it.
  engine::Ref<engine::Transform> textGroup;

  static constexpr const char* REPLAY_KEY = "space";

  void DescribeFields(engine::FieldList& fields) override;
  void OnFirstRun() override;
  void OnFrame(float delta) override;

 private:
  struct ShownLine {
    std::string Text;
    std::string English;
    std::string Portrait;
  };

  engine::Routine WarningWarning();
  engine::Routine StartSteam();
  engine::Routine WhiteOut();
  // The warning line for LINE_SECONDS, then the script's line again unless it has moved on.
  engine::Routine ReplayWarningLine();
  bool FiguresOut() const;

  // Finds the opening screen's dialogue box and portraits; false (logged) when one is missing.
  bool FindScreen();
  // Puts a line in the box and swaps the portraits; false (logged) when a portrait is missing.
  bool ShowLine(std::string_view text, std::string_view english, std::string_view hidden,
                std::string_view shown);
  bool Show(std::string_view text, std::string_view english, std::string_view portrait);
  void PlayFigures();
  // False (logged) when the rig or its red filter is missing.
  bool FlipRedFilter();
  void Fail(const std::string& what);

  engine::Ref<engine::Text> _logText;
  // Optional on the screen: the English line and the speaker's name.
  engine::Ref<engine::Text> _englishText;
  engine::Ref<engine::Text> _speakerText;
  engine::Ref<engine::Transform> _characterGroup;
  // The script's latest line, and how many it has shown: a replay puts back only that one.
  ShownLine _scriptLine;
  int _scriptLines = 0;
  int _replays = 0;
  // The portrait on show, whoever put it there.
  std::string _portraitShown;
};
