#pragma once
// The command strings that screens send to their states through BtnDelegate.

#include <string_view>

namespace Voidrift::UI {

struct ButtonEvent {
  static constexpr std::string_view INTRO_START = "IntroStart";
  static constexpr std::string_view INTRO_GO2CREDIT = "Go2Credit";
  static constexpr std::string_view DISPLAY_START = "DisplayStart";
  static constexpr std::string_view INGAME_TUTORIAL_EXIT = "IngameTutorialExit";
  // The teaching asked for again in play: play stands still, as at first, until it ends.
  static constexpr std::string_view INGAME_HOW_TO_PLAY = "IngameHowToPlay";
  // The pause popup opened and closed: play stands still in between.
  static constexpr std::string_view INGAME_OPTION = "IngameOption";
  static constexpr std::string_view INGAME_RESUME = "IngameResume";
  // The popup's quit acts by itself; this one is never sent.
  static constexpr std::string_view INGAME_QUIT = "IngameQuit";
  static constexpr std::string_view CREDIT_GO2MAINMENU = "Go2MainMenu";
};

}  // namespace Voidrift::UI
